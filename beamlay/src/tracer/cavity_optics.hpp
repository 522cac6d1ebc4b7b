// What follows from the round trip through a cavity.
#pragma once

#include <cmath>
#include <optional>

#include "model/gaussian_beam.hpp"
#include "tracer/ray_matrix.hpp"

namespace beamlay {

inline constexpr double kSpeedOfLight = 299'792'458.;  ///< In m/s.

/// exp(i `phase`).
inline Complex phase_factor(double phase) {
  return {std::cos(phase), std::sin(phase)};
}

/// F = (pi / 2) / asin((1 - g) / (2 sqrt(g))) for the round-trip amplitude `g`. None when the
/// losses are so high that the resonances do not fall to half their height.
inline std::optional<double> finesse(double g) {
  const double qf = (1 - g) / (2 * std::sqrt(g));
  if (!(std::abs(qf) <= 1)) return std::nullopt;
  return kPi / 2 / std::asin(qf);
}

/// Whether a round trip focuses at all. Between plane mirrors no beam is singled out.
inline bool has_curvature(const RayMatrix& m) {
  return std::abs(m.C) >= kNearlyZero;
}

/// The beam that the round trip `m` reproduces: z = (A - D) / (2 C), z0² = -z² - B / C. None when
/// the cavity is unstable or has no curvature.
inline std::optional<BeamPlane> eigenmode(const RayMatrix& m, double knh) {
  if (!has_curvature(m)) return std::nullopt;
  const double z = (m.A - m.D) / (2 * m.C);
  const double z0_squared = -z * z - m.B / m.C;
  if (!(z0_squared > kNearlyZero)) return std::nullopt;
  const double z0 = std::sqrt(z0_squared);
  return propagated({.w0 = std::sqrt(z0 / knh), .z0 = z0}, z);
}

/// One plane's factor of the power that couples between two beams:
/// 2 / sqrt((w / w' + w' / w)² + (kh w w' (C - C'))²).
inline double mode_matching(const BeamPlane& a, const BeamPlane& b, double kh) {
  return 2 / std::hypot(a.w / b.w + b.w / a.w, kh * a.w * b.w * (a.C - b.C));
}

/// The axis of a beam that leaves the start surface of a cavity.
struct AxisRay {
  double rd = 0.;   ///< Offset from the apex, along the surface.
  double ang = 0.;  ///< Direction in radians.
};

inline AxisRay operator-(AxisRay a, AxisRay b) {
  return {a.rd - b.rd, wrapped(a.ang - b.ang)};
}

/// How three rays come back from a round trip.
struct TestRays {
  AxisRay step;     ///< By how much the second is moved and the third is tilted.
  AxisRay plain;    ///< The return of the ray itself.
  AxisRay shifted;  ///< That of the second.
  AxisRay tilted;   ///< That of the third.
};

/// Where a ray lies against the eigenray, the one that closes on itself.
struct EigenrayOffset {
  AxisRay q;        ///< The ray less the eigenray.
  double det = 1.;  ///< The determinant of M - I, with M the round-trip matrix of the axis.

  /// There is no single eigenray, and `q` means nothing.
  bool degenerate() const { return !(std::abs(det) > kNearlyZero); }
};

/// One Newton step from the ray `start`: q = (M - I)⁻¹ (plain - start), with M by differences.
inline EigenrayOffset eigenray_offset(AxisRay start, const TestRays& rays) {
  const AxisRay by_shift = rays.shifted - rays.plain;
  const AxisRay by_tilt = rays.tilted - rays.plain;
  const RayMatrix m = {by_shift.rd / rays.step.rd - 1, by_tilt.rd / rays.step.ang,
                       by_shift.ang / rays.step.rd, by_tilt.ang / rays.step.ang - 1};
  const double det = m.A * m.D - m.B * m.C;
  const AxisRay miss = rays.plain - start;
  return {{(m.D * miss.rd - m.B * miss.ang) / det, (m.A * miss.ang - m.C * miss.rd) / det}, det};
}

}  // namespace beamlay
