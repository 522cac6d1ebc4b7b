#pragma once

#include <array>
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

/// Both points where the line through `point` along (`du`, `dv`), a unit direction, meets the
/// half of the circle of curvature `c` around the apex: the first as `insect` finds it, when the
/// line is not nearly parallel to the apex's tangent. A steep line may cross that half twice.
inline std::array<std::optional<SurfacePoint>, 2> insect_both(SurfacePoint point, double du,
                                                              double dv, double c) {
  std::array<std::optional<SurfacePoint>, 2> both;
  if (std::abs(du) >= 1e-3) {
    const double s = dv / du;
    both[0] = insect(point, s, c);
    if (!both[0] || std::abs(c) < kNearlyZero) return both;
    // The two roots in u lie symmetric about e.
    const double a = point.v - s * point.u;
    const double u = 2 * (1 / c - s * a) / (s * s + 1) - both[0]->u;
    if (u * c <= 1 && u != both[0]->u) both[1] = SurfacePoint{u, s * u + a};
    return both;
  }
  if (std::abs(c) < kNearlyZero) return both;
  // Along the tangent the line is u = r v + b, and (r² + 1) v² - 2 r (1/c - b) v + b² - 2b/c = 0.
  const double r = du / dv;
  const double b = point.u - r * point.v;
  const double k = r * r + 1;
  const double half = r * (1 / c - b);
  const double disc = half * half - k * (b * b - 2 * b / c);
  if (disc < 0) return both;
  int n = 0;
  for (const double v : {(half - std::sqrt(disc)) / k, (half + std::sqrt(disc)) / k}) {
    const double u = r * v + b;
    if (u * c <= 1) both[n++] = SurfacePoint{u, v};
  }
  return both;
}

}  // namespace beamlay
