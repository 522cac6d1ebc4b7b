// Comparing reals with a tolerance, and rounding them.
#pragma once

#include <limits>
#include <optional>

namespace tessra {

/// Magnitudes up to this one, ten times the smallest normal double, count as zero.
inline constexpr double tiny = 10. * std::numeric_limits<double>::min();

/// A tolerance relative to the magnitude of the mean of the two values compared.
struct Tolerance {
  std::optional<double> rd{};      ///< For this call; default the stored one, at first 0.
  std::optional<double> set_rd{};  ///< Replaces the stored one, for this call and all later ones.
};

/// Whether |a - b| <= rd |a + b| / 2.
bool equal(double a, double b, const Tolerance& tolerance = {});

/// Whether b - a > rd |a + b| / 2.
bool less(double a, double b, const Tolerance& tolerance = {});

/// A negative count is taken as 0. With neither count nothing is rounded.
struct RoundOptions {
  std::optional<int> ns{};  ///< Significant digits; wins over `nd`.
  std::optional<int> nd{};  ///< Decimals.
};

/// `x` rounded, halves away from zero. The options have no default, so that `round(x)` always
/// means the standard function.
double round(double x, const RoundOptions& options);

}  // namespace tessra
