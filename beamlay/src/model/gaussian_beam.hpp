// A Gaussian beam in one plane. `knh` = pi n / lambda is half the wave number in the medium.
#pragma once

#include <cmath>

#include "model/numbers.hpp"

namespace beamlay {

/// The beam at one point of its axis, in length units.
struct BeamPlane {
  double w0 = 0.;  ///< Waist radius.
  double z0 = 0.;  ///< Rayleigh range.
  double z = 0.;   ///< Distance from the waist; negative before it.
  double w = 0.;   ///< Radius.
  double C = 0.;   ///< Wavefront curvature; positive when the beam converges.
};

/// The beam with radius `w` and curvature `C`: zb = knh w², a = -C zb, z0 = zb / (1 + a²),
/// z = a z0.
inline BeamPlane beam_with(double w, double C, double knh) {
  const double zb = knh * w * w;
  const double a = -C * zb;
  const double z0 = zb / (1 + a * a);
  return {.w0 = std::sqrt(z0 / knh), .z0 = z0, .z = a * z0, .w = w, .C = C};
}

/// The beam after `distance` in a uniform medium: w = w0 sqrt(1 + x²), C = -x / (z0 (1 + x²)),
/// x = z / z0.
inline BeamPlane propagated(const BeamPlane& beam, double distance) {
  const double z = beam.z + distance;
  const double x = z / beam.z0;
  const double spread = 1 + x * x;
  return {.w0 = beam.w0,
          .z0 = beam.z0,
          .z = z,
          .w = beam.w0 * std::sqrt(spread),
          .C = -x / (beam.z0 * spread)};
}

/// One plane's share of the Gouy phase at the distance `z` from the waist.
inline double gouy_phase(double z, double z0) {
  return 0.5 * std::atan(z / z0);
}

}  // namespace beamlay
