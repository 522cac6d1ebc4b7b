// Where the surfaces of a component lie. Lengths are in layout units and angles in radians.
#pragma once

#include <array>
#include <optional>

#include "model/surface.hpp"

namespace beamlay {

/// How far the rim of a surface with curvature `c` stands off its apex, along the normal. That of a
/// half sphere when `rd` exceeds the radius of curvature.
double sagitta(double rd, double c);

/// The sagitta in the layout plane.
inline double sagitta(const Surface& surface) {
  return sagitta(surface.rd, surface.c.t);
}

/// Whether the surface is wider than its circle.
bool exceeds_half_circle(const Surface& surface);

/// Puts the apex at `apex`, and the edge points where direction, aperture and curvature ask.
void move_to(Surface& surface, Point apex);

/// Joins a surface that has its direction to `previous`: with its edge point 2 to edge point 1, or
/// `backwards` the other way round.
void chain_to(Surface& surface, const Surface& previous, bool backwards);

/// A secondary surface as seen from the primary.
struct Offset {
  double dx = 0.;  ///< Of its apex along the primary's normal.
  double dy = 0.;  ///< Of its apex along the primary.
  double da = 0.;  ///< Of its normal.
  /// The thickness rule: `dx` is the least thickness, to which the bulge of the surfaces is added.
  bool least_thickness = false;
  std::array<double, 2> sagittas{};  ///< Of the primary and of the secondary surface.

  /// Where the secondary apex lies.
  SurfacePoint apex() const;
};

/// The radius of the ring in which two facing surfaces with the curvatures `c1` and `c2` and the
/// distance `d` cut each other. None when they do not, or only with the far half of a sphere.
std::optional<double> meeting_radius(PerPlane c1, PerPlane c2, double d, double zero);

}  // namespace beamlay
