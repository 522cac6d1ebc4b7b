// Reflection, refraction and diffraction at a curved surface. Angles are measured from the normal
// that points along the arriving beam; a curvature is positive with its centre on that side.
#pragma once

#include <cmath>

#include "model/gaussian_beam.hpp"
#include "tracer/ray_matrix.hpp"

namespace beamlay {

/// The matrices of a surface of curvature `k` between a beam that arrives with the cosine `ci` in
/// index n and one that goes on with the cosine `co` in index n' = n / `rr`. For a reflection
/// `focusing` is ci + co, for a transmission rr ci - co.
inline RayMatrices surface_matrices(double ci, double co, double rr, double focusing, PerPlane k) {
  const double af = co / ci;
  return {.t = {af, 0., focusing * k.t / (ci * co), rr / af}, .s = {1., 0., focusing * k.s, rr}};
}

/// co² C' = ci² C - (ci + co) k in the tangential plane, C' = C - (ci + co) k in the sagittal one.
inline RayMatrices reflection_matrices(double ci, double co, PerPlane k) {
  return surface_matrices(ci, co, 1., ci + co, k);
}

/// co² C' = rr ci² C + (co - rr ci) k in the tangential plane, C' = rr C + (co - rr ci) k in the
/// sagittal one.
inline RayMatrices refraction_matrices(double ci, double co, double rr, PerPlane k) {
  return surface_matrices(ci, co, rr, rr * ci - co, k);
}

/// The beam behind an element without length (B = 0), in a medium with half the wave number `knh`.
inline BeamPlane transformed(const BeamPlane& beam, const RayMatrix& m, double knh) {
  return beam_with(beam.w * m.A, (m.D * beam.C - m.C) / m.A, knh);
}

/// The phase shifts of total internal reflection, in radians.
struct TotalReflectionPhases {
  double ph_p = 0.;  ///< For light polarised in the plane of incidence.
  double ph_s = 0.;  ///< For light polarised across it.
};

/// For incidence with sine `s` and cosine `c` on a medium of relative index `ratio`:
/// tan(ph_s / 2) = sqrt(s² - ratio²) / c, and tan(ph_p / 2) is 1 / ratio² times that.
inline TotalReflectionPhases total_reflection_phases(double s, double c, double ratio) {
  const double tangent = std::sqrt(s * s - ratio * ratio) / c;
  return {2 * std::atan(tangent / (ratio * ratio)), 2 * std::atan(tangent)};
}

}  // namespace beamlay
