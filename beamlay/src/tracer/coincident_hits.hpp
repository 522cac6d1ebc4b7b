// Surfaces that a beam meets at one point, and the order in which it meets them: first it leaves
// volumes, then it meets components without volume, then it enters volumes.
#pragma once

#include <optional>

#include "tessra/array.hpp"
#include "tracer/surface_tree.hpp"
#include "tracer/trace_context.hpp"
#include "tracer/volume_stack.hpp"

namespace beamlay {

/// A surface is not hit when the cosine between its normal and the beam is smaller than this.
inline constexpr double kGrazingCosine = 0.001;

/// The cosine between `ray` and the normal at the apex of `surface`.
inline double cosine_between(const Ray& ray, const Surface& surface) {
  return ray.cos_ang * surface.cos_ag + ray.sin_ang * surface.sin_ag;
}

/// Where a ray meets a surface.
struct IsotopicSurface {
  enum class State {
    pending,  ///< Ahead of the beam.
    behind,   ///< A reflection brings it ahead.
    ignored,  ///< Has no effect on this beam, in either direction.
  };

  int isf = 0;
  double cosd = 0.;  ///< Cosine between beam and normal; positive when it enters the component.
  double dist = 0.;  ///< Distance from the start of the ray.
  double du = 0.;    ///< That start along the normal, from the hit. Ahead means cosd du <= 0.
  SurfacePoint at;
  State state = State::pending;
};

/// The hits of one search that lie within the tolerance of the nearest.
class CoincidentHits {
 public:
  /// Replaces the hits by `found`, which must not be empty and must ascend by surface.
  void assign(std::span<const IsotopicSurface> found, const Messages& messages);

  std::size_t size() const { return is_.size(); }
  std::span<const IsotopicSurface> all() const { return {is_.begin(), is_.end()}; }
  /// The hit on surface `isf`; null if there is none.
  const IsotopicSurface* find(int isf) const;
  /// Whether the hit on surface `isf` is still ahead of the beam.
  bool awaits(int isf) const;
  const IsotopicSurface* first_pending() const;
  double nearest() const { return nearest_; }

  /// Hands out the hit at which the beam acts next, and enters and leaves on the way the volumes
  /// that lie hidden below others. Null when none is left, or only those of a component's corner.
  const IsotopicSurface* select(VolumeStack& volumes, const Model& model);
  /// The length of the segment that ends on `hit`, which has just been selected.
  double step_to(const IsotopicSurface& hit);

  /// The surface of the highest component that the beam is about to enter here; null if none.
  const Surface* entered_surface(const Model& model) const;
  /// After a reflection at surface `isf`, the beam meets the others from the other side.
  void turn_around(int isf);
  /// Drops the pending hits that `ray`, the beam's new direction, runs along or away from.
  void aim(const Ray& ray, const Model& model);

 private:
  tessra::Array<IsotopicSurface> is_;
  double nearest_ = 0.;
  std::optional<double> travelled_;  ///< The sum of the steps handed out.
};

/// The character of its action string that `surface` reads next; a blank at the end.
inline char next_letter(const Surface& surface) {
  const auto index = static_cast<std::size_t>(surface.reading.ipos - 1);
  return index < surface.act.size() ? surface.act[index] : ' ';
}

}  // namespace beamlay
