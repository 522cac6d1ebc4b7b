// Constants and angle reductions that all parts of the library share.
#pragma once

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "tessra/modulo.hpp"

namespace beamlay {

using Complex = std::complex<double>;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kRadiansPerDegree = kPi / 180;

inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
/// What rounding errors may leave of a zero, among numbers of the order of 1.
inline constexpr double kNearlyZero = 10 * kEpsilon;
/// Stands for "cannot be computed" in results that callers see.
inline constexpr double kLargest = std::numeric_limits<double>::max();

constexpr double squared(double x) {
  return x * x;
}

using tessra::modulo;

/// The same angle from -pi up to pi.
inline double wrapped(double angle) {
  return modulo(angle + kPi, kTwoPi) - kPi;
}

}  // namespace beamlay
