#include "primitives/automatic_range.hpp"

#include <algorithm>
#include <cmath>

#include "frames/plot_frame.hpp"

namespace quillo {
namespace {

/// A value this little beyond a round limit does not move it on to the next one.
constexpr double kSlack = 1e-5;
/// A frame can still be fitted around values of this size.
constexpr double kSmallestValue = 100. * kNegligible;

bool suits_log_scale(std::span<const double> values, double vmin, double vmax) {
  if (vmin < kSmallestValue) return false;
  const double middle = std::max(std::sqrt(vmin) * std::sqrt(vmax), 0.1 * vmax);
  const double count = static_cast<double>(values.size());
  const double below = std::ranges::count_if(values, [&](double v) { return v < middle; });
  return middle < 0.2 * vmax && below > 0.3 * count && count - below > 0.1 * count;
}

/// The limits are 1, 2 or 5 times a power of ten.
AutomaticRange log_range(double vmin, double vmax) {
  const double low = std::log10(vmin);
  const double high = std::log10(vmax);
  double begin = std::pow(10., std::floor(low + std::abs(low) * kSlack));
  double end = std::pow(10., std::ceil(high - std::abs(high) * kSlack));
  begin *= vmin / begin >= 5. ? 5. : vmin / begin >= 2. ? 2. : 1.;
  end *= vmax / end < 0.2 ? 0.2 : vmax / end < 0.5 ? 0.5 : 1.;
  return {begin, end, true};
}

/// The limits are multiples of a power of ten, with at most four significant digits.
AutomaticRange linear_range(double vmin, double vmax) {
  const double spread = std::min(0.5 * (std::abs(vmin) + std::abs(vmax)), vmax - vmin);
  const double largest = std::max(std::abs(vmin), std::abs(vmax));
  const double exponent = std::max(std::log10(spread) - 0.7, std::log10(largest) - 3.);
  const double unit = std::pow(10., std::floor(exponent));
  return {std::floor(vmin / unit + kSlack) * unit, std::ceil(vmax / unit - kSlack) * unit, false};
}

}  // namespace

AutomaticRange defax(std::span<const double> values) {
  const auto [vmin, vmax] = std::ranges::minmax(values);
  if (suits_log_scale(values, vmin, vmax)) return log_range(vmin, vmax);
  if (std::max(-vmin, vmax) < kSmallestValue) return {-1., 1., false};
  const AutomaticRange range = linear_range(vmin, vmax);
  if (range.end - range.begin > kNegligible) return range;
  const double margin = 0.1 * std::abs(vmax);  // The values are all the same, or nearly.
  return linear_range(vmin - margin, vmax + margin);
}

}  // namespace quillo
