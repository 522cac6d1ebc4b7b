// The remainder that periodic quantities need.
#pragma once

#include <cmath>

namespace tessra {

/// `x` less whole periods, from 0 up to `period`; also for a negative `x`.
inline double modulo(double x, double period) {
  const double rest = std::fmod(x, period);
  return rest < 0 ? rest + period : rest;
}

}  // namespace tessra
