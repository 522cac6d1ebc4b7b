// Cubic splines through values at unit spacing.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace quillo {

class Spline {
 public:
  /// The periodic spline through `values` when `closed`, else the natural one. `values` must not be
  /// empty and must outlive the spline.
  Spline(std::span<const double> values, bool closed);

  /// The value at the fraction `b` of the way from point `k` to the next; the first point follows
  /// the last.
  double at(std::size_t k, double b) const;

 private:
  std::span<const double> p_;
  std::vector<double> y2_;  ///< Second derivatives at the points.
};

}  // namespace quillo
