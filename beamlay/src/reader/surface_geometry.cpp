#include "reader/surface_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "model/intersection.hpp"

namespace beamlay {
namespace {

/// Two circles meet at the height sqrt(2q - q²) / b, with b = c1 + c2 - c1 c2 d and
/// q = (c1 + c2) d - c1 c2 d² / 2.
std::optional<double> meeting_height(double c1, double c2, double d, double zero) {
  const double b = c1 + c2 - c1 * c2 * d;
  const double q = (c1 + c2) * d - c1 * c2 * d * d / 2;
  const double sine_squared = 2 * q - q * q;
  if (c1 + c2 > zero && b > zero && sine_squared > zero) return std::sqrt(sine_squared) / b;
  return std::nullopt;
}

/// Whether the meeting at the height `h` lies before the centre of the more strongly curved circle.
bool meets_near_half(double c1, double c2, double d, double h) {
  if (c1 > std::abs(c2)) return d <= 1 / c1 + sagitta(h, c2);
  if (c2 > std::abs(c1)) return d <= 1 / c2 + sagitta(h, c1);
  return true;
}

}  // namespace

double sagitta(double rd, double c) {
  const std::optional<SurfacePoint> rim = insect({.v = rd}, 0., c);
  return rim ? rim->u : 1 / c;
}

bool exceeds_half_circle(const Surface& surface) {
  return std::abs(surface.c.t * surface.rd) > 1 + kNearlyZero;
}

void move_to(Surface& surface, Point apex) {
  surface.x = apex.x;
  surface.y = apex.y;
  const double s = sagitta(surface);
  surface.edge = {surface.to_layout({s, 0.}), surface.to_layout({s, -surface.rd}),
                  surface.to_layout({s, surface.rd})};
}

void chain_to(Surface& surface, const Surface& previous, bool backwards) {
  const Point joint = previous.edge[backwards ? 2 : 1];
  move_to(surface, joint);
  move_to(surface, surface.to_layout({-sagitta(surface), backwards ? surface.rd : -surface.rd}));
  surface.edge[backwards ? 1 : 2] = joint;
}

SurfacePoint Offset::apex() const {
  if (!least_thickness) return {dx, dy};
  const auto [s1, s2] = sagittas;
  return {dx + std::max(0., s1 - std::cos(da) * s2), dy - std::sin(da) * std::max(0., s2)};
}

std::optional<double> meeting_radius(PerPlane c1, PerPlane c2, double d, double zero) {
  const std::optional<double> tangential = meeting_height(c1.t, c2.t, d, zero);
  const std::optional<double> sagittal = meeting_height(c1.s, c2.s, d, zero);
  if (!tangential || !sagittal) return std::nullopt;
  const double rmax = std::min(*tangential, *sagittal);
  if (meets_near_half(c1.t, c2.t, d, rmax) && meets_near_half(c1.s, c2.s, d, rmax)) return rmax;
  return std::nullopt;
}

}  // namespace beamlay
