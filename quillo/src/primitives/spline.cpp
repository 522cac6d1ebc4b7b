#include "primitives/spline.hpp"

#include <numbers>

namespace quillo {
namespace {

// Both kinds solve  y2(i-1) + 4 y2(i) + y2(i+1) = r(i),  r(i) = 6 (p(i-1) - 2 p(i) + p(i+1)).

double right_hand_side(std::span<const double> p, std::size_t i) {
  const std::size_t n = p.size();
  return 6. * (p[(i + n - 1) % n] - 2. * p[i] + p[(i + 1) % n]);
}

/// With y2 = 0 at both ends, by elimination and back substitution.
std::vector<double> natural_second_derivatives(std::span<const double> p) {
  std::vector<double> y2(p.size());
  std::vector<double> eliminated(p.size());
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    y2[i] = -1. / (y2[i - 1] + 4.);
    eliminated[i] = y2[i] * (eliminated[i - 1] - right_hand_side(p, i));
  }
  for (std::size_t i = p.size() - 1; i-- > 1;) y2[i] = y2[i] * y2[i + 1] + eliminated[i];
  return y2;
}

/// With z² + 4 z + 1 = 0 the cyclic system splits into  f(i) = r(i) + z f(i-1)  and
/// y2(i) = z (y2(i+1) - f(i)). Each recursion forgets its start like z^k, so a run-up around the
/// ring gives it the periodic start value to full precision.
std::vector<double> periodic_second_derivatives(std::span<const double> p) {
  constexpr double z = std::numbers::sqrt3 - 2.;
  constexpr std::size_t kRunUp = 32;
  const std::size_t n = p.size();

  std::vector<double> f(n);
  double value = 0.;
  for (std::size_t step = 0; step < n + kRunUp; ++step) {
    const std::size_t i = step % n;
    f[i] = value = right_hand_side(p, i) + z * value;
  }
  std::vector<double> y2(n);
  value = 0.;
  for (std::size_t step = n + kRunUp; step-- > 0;) {
    const std::size_t i = step % n;
    y2[i] = value = z * (value - f[i]);
  }
  return y2;
}

}  // namespace

Spline::Spline(std::span<const double> values, bool closed)
    : p_(values),
      y2_(closed ? periodic_second_derivatives(values) : natural_second_derivatives(values)) {}

double Spline::at(std::size_t k, double b) const {
  const std::size_t next = (k + 1) % p_.size();
  const double a = 1. - b;
  return a * p_[k] + b * p_[next] + ((a * a * a - a) * y2_[k] + (b * b * b - b) * y2_[next]) / 6.;
}

}  // namespace quillo
