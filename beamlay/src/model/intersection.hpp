#pragma once

#include <cmath>
#include <optional>

#include "model/numbers.hpp"
#include "model/surface.hpp"

namespace beamlay {

/// Where the line through `point` with the slope dv/du = `s` meets the circle of curvature `c`
/// through the apex; of two points the one nearer the apex. None when it misses the half of the
/// circle around the apex.
inline std::optional<SurfacePoint> insect(SurfacePoint point, double s, double c) {
  // The line v = s u + a in the circle u² - 2u/c + v² = 0 gives u = e (1 - sqrt(1 - q)), with
  // k = 1 / (s² + 1), e = (1/c - s a) k and q = (a/e)² k.
  const double a = point.v - s * point.u;
  if (std::abs(c) < kNearlyZero) return SurfacePoint{0., a};
  const double k = 1 / (s * s + 1);
  const double e = (1 / c - s * a) * k;
  const double q = squared(a / e) * k;
  const bool tangent = std::abs(1 - q) < kNearlyZero;
  if (!tangent && !(q < 1)) return std::nullopt;
  // Written as e q / (1 + sqrt(1 - q)), the root loses no digits near the apex.
  const double u = tangent ? e : e * q / (1 + std::sqrt(1 - q));
  if (u * c > 1) return std::nullopt;
  return SurfacePoint{u, s * u + a};
}

}  // namespace beamlay
