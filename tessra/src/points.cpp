/*
 * Transforms points in the plane and builds evenly or geometrically spaced sequences. For a
 * sequence, the step is settled first from the options, and then one shared routine fills in the
 * values by adding or by multiplying. Points are x, y pairs stored one after the other, which are
 * scaled, rotated and shifted in that order. Both entry points open a CallScope before they check
 * the count.
 */
#include "tessra/points.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tessra/call_stack.hpp"
#include "tessra/comparison.hpp"
#include "tessra/message.hpp"
#include "tessra/number_text.hpp"

namespace tessra {
namespace {

/// So many values of a sequence come one from the other; a power of two.
constexpr std::size_t kFirstBlock = 16;

// The count returned is at least 1, so the conversion to an unsigned type cannot wrap.
std::size_t checked_count(int npt) {
  if (npt < 1) fatal("Number of points less then 1 (npt=" + i2c(npt) + ")!");
  return static_cast<std::size_t>(npt);
}

// The factor is the root of the ratio: from 1 to 100 in 2 steps it is 10. A negative ratio would
// in general have no real root.
double factor_between(double beg, double end, int steps) {
  if (std::abs(beg) < tiny) {
    fatal("For exponential spacing and 'end' being present 'beg' must not be zero!");
  }
  if (end / beg < 0.) {
    fatal("For exponential spacing 'beg' and 'end' must not have opposite signs!");
  }
  return std::pow(end / beg, 1. / steps);
}

// Without an end, a given step wins over expo, and the default is 1. With beg 0, end 10 and 5
// points the step is 2.5; with mid it is 2, and the values are the midpoints 1, 3, 5, 7, 9. A
// single point counts as one step, which avoids a division by zero.
double step_of(int npt, double beg, bool geometric, const VectorOptions& options) {
  if (!options.end) return options.step.value_or(options.expo.value_or(1));
  const int steps = std::max(npt - 1, 1);
  if (geometric) return factor_between(beg, *options.end, steps);
  return (*options.end - beg) / (options.mid ? npt : steps);
}

/// Beyond the first block, all values so far are moved on by one stride to give as many again.
/// Rounding errors thus grow with the logarithm of the count only.
template <class Advance>
std::vector<double> sequence(std::size_t count, double first, double step, Advance advance) {
  std::vector<double> x(count, first);
  for (std::size_t i = 1; i < std::min(count, kFirstBlock); ++i) x[i] = advance(x[i - 1], step);
  double stride = step;
  // Advancing a stride by itself doubles a sum or squares a factor, so four rounds give 16 times
  // the step, or its 16th power.
  for (std::size_t steps = 1; steps < kFirstBlock; steps *= 2) stride = advance(stride, stride);
  for (std::size_t done = kFirstBlock; done < count; done *= 2) {
    // The last pass may be shorter: with 40 values, done = 16 gives 16 more and done = 32 only the
    // last 8.
    for (std::size_t j = 0; j < std::min(done, count - done); ++j) {
      x[done + j] = advance(x[j], stride);
    }
    stride = advance(stride, stride);
  }
  return x;
}

}  // namespace

std::vector<double> affine(int npt, std::span<const double> xy, const AffineOptions& options) {
  const CallScope scope("AFFINE");
  const std::size_t count = 2 * checked_count(npt);
  // Surplus coordinates are allowed and ignored.
  if (xy.size() < count) fatal("Too few coordinates for " + i2c(npt) + " points!");
  const double sx = options.sx;
  const double sy = options.sy.value_or(sx);
  const double s = std::sin(options.ang);
  const double c = std::cos(options.ang);
  std::vector<double> result(count);
  for (std::size_t i = 0; i < count; i += 2) {
    result[i] = (xy[i] * (sx * c) - xy[i + 1] * (sy * s)) + options.dx;
    result[i + 1] = (xy[i] * (sx * s) + xy[i + 1] * (sy * c)) + options.dy;
  }
  return result;
}

std::vector<double> vector(int npt, double beg, const VectorOptions& options) {
  const CallScope scope("VECTOR");
  const std::size_t count = checked_count(npt);
  const bool geometric = options.expo.value_or(0) != 0;
  const double step = step_of(npt, beg, geometric, options);
  if (options.step_used != nullptr) *options.step_used = step;
  if (geometric) return sequence(count, beg, step, std::multiplies<>());
  return sequence(count, options.mid ? 0.5 * step + beg : beg, step, std::plus<>());
}

}  // namespace tessra
