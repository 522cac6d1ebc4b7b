#include "tessra/comparison.hpp"

#include <algorithm>
#include <cmath>

#include "state.hpp"

namespace tessra {
namespace {

/// The largest difference at which `a` and `b` still count as equal.
double margin(double a, double b, const Tolerance& tolerance, double& s_rd) {
  if (tolerance.set_rd) s_rd = 0.5 * *tolerance.set_rd;
  const double half = tolerance.rd ? 0.5 * *tolerance.rd : s_rd;
  // An infinite margin would make an infinite value equal to every other.
  return std::isinf(a + b) ? 0. : half * std::abs(a + b);
}

}  // namespace

bool equal(double a, double b, const Tolerance& tolerance) {
  return std::abs(a - b) <= margin(a, b, tolerance, state().s_rd) || a == b;
}

bool less(double a, double b, const Tolerance& tolerance) {
  return b - a > margin(a, b, tolerance, state().s_rd);
}

double round(double x, const RoundOptions& options) {
  if (std::abs(x) <= tiny || (!options.ns && !options.nd)) return x;
  const double decimals = options.ns ? std::max(*options.ns, 0) - std::ceil(std::log10(std::abs(x)))
                                     : std::max(*options.nd, 0);
  const double scale = decimals < 0. ? 1. / std::pow(10., -decimals) : std::pow(10., decimals);
  const double rounded = std::round(x * scale) / scale;
  return std::isfinite(rounded) ? rounded : x;  // More digits were asked for than a double has.
}

}  // namespace tessra
