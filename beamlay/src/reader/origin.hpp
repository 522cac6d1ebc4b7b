// The coordinate system in which component data give positions and directions.
#pragma once

#include <optional>

#include "model/surface.hpp"
#include "reader/locator.hpp"

namespace beamlay {

struct Origin {
  Point at;        ///< In layout coordinates.
  double ag = 0.;  ///< Direction of its x axis in radians.

  Point to_layout(Point local) const;
};

/// What an origin line or an include line says about the origin.
struct OriginKeys {
  std::optional<double> xo{};  ///< Position, along the axes of the level's own origin.
  std::optional<double> yo{};
  std::optional<double> ag{};  ///< Direction against that origin's, in radians.
  std::optional<double> xr{};  ///< Offset from the position, along the turned axes.
  std::optional<double> yr{};
};

/// The current origin of one include level.
class Placement {
 public:
  Placement() = default;
  /// `base` is the level's own origin: the one that was current at the include line.
  explicit Placement(const Origin& base) : base_(base) {}

  /// A position resets the direction and a direction resets the offsets, unless they are given too.
  /// All else stays.
  void set_ori(const OriginKeys& keys);
  Origin current() const;

 private:
  Origin base_;
  Point position_;
  double ag_ = 0.;
  Point offset_;
};

/// The point that the keys x and y of a line give. A missing one is reported and taken as 0.
Point required_position(std::optional<double> x, std::optional<double> y, const Locator& where);

/// Fatal for a point, or another pair of numbers, so large that calculations would overflow.
void require_in_range(Point point, const Locator& where);

}  // namespace beamlay
