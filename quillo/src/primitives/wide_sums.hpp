// Points of far-off figures that lie near the page, computed in twice the digits of a double.
#pragma once

#include <array>

#include "frames/placement.hpp"

namespace quillo {

/// A number as the unevaluated sum of two doubles, `lo` below the last digit of `hi`: about 32
/// digits. A point near the page that a figure far off reaches is the small difference of large
/// terms, and keeps its digits only when they are summed so.
struct Wide {
  double hi = 0.;
  double lo = 0.;

  Wide() = default;
  Wide(double x) : hi(x) {}  // NOLINT: a double is a wide number exactly.
  Wide(double h, double l) : hi(h), lo(l) {}
};

Wide operator+(Wide a, Wide b);
Wide operator*(Wide a, double b);

/// The unit vector along (`x`, `y`), which must not be 0, with its length 1 to about 32 digits.
std::array<Wide, 2> unit_vector(double x, double y);

/// Where `mapping` puts the figure's point (`x`, `y`), rounded once at the end.
std::array<double, 2> precise_point(const PageMapping& mapping, Wide x, Wide y);

/// The point of the figure's line from `from` to `to` that `mapping` puts nearest to the page's
/// corner, on the page. Through it a line that passes the page keeps its place there, however far
/// off both its ends lie.
std::array<double, 2> nearest_on_line(const PageMapping& mapping, std::array<double, 2> from,
                                      std::array<double, 2> to);

}  // namespace quillo
