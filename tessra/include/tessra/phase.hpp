// Wrapping periodic values into one period, and undoing that for sampled data.
#pragma once

#include <numbers>
#include <span>
#include <vector>

#include "tessra/matrix.hpp"

namespace tessra {

struct WrapOptions {
  double per = 2. * std::numbers::pi;  ///< The period, in the unit of the values; sign ignored.
  double cen = 0.;                     ///< The centre of the target interval.
};

/// `ph` moved by whole periods into the interval from cen - per/2 up to, but without, cen + per/2.
double wrap_s(double ph, const WrapOptions& options = {});

/// `wrap_s` of every element.
std::vector<double> wrap_v(std::span<const double> ph, const WrapOptions& options = {});

/// `wrap_s` of every element.
Matrix<double> wrap_m(const Matrix<double>& ph, const WrapOptions& options = {});

struct UnwrapVectorOptions {
  double per = 2. * std::numbers::pi;  ///< The period, in the unit of the values; sign ignored.
  double off = 0.;                     ///< Added to every value.
  int i0 = 1;                          ///< The start point, counted from 1.
  /// Per point 1 for valid, else invalid (default: all valid). Points that fail are set to 0.
  std::span<int> valid{};
};

/// `ph` with whole periods added, so that neighbours differ by at most half a period beyond the
/// local trend. An invalid point repeats the last valid one; an invalid start point is fatal.
/// Sampling that is too coarse is reported as an error. So are a period of 0, a valid value that is
/// not finite, a start outside the data and a mask of another size; these return `ph` unchanged.
std::vector<double> unwrap_v(std::span<const double> ph, const UnwrapVectorOptions& options = {});

struct UnwrapMatrixOptions {
  double per = 2. * std::numbers::pi;  ///< The period, in the unit of the values; sign ignored.
  double off = 0.;                     ///< Added to every value.
  int i0 = 1;  ///< The start point along the first index, counted from 1 whatever the bounds.
  int j0 = 1;  ///< The same along the second index.
  /// Per point 1 for valid, else invalid (default: all valid). Points that fail are set to 0.
  Matrix<int>* valid = nullptr;
};

/// Like `unwrap_v` along the first index, each line joined to the one before it at `i0`.
Matrix<double> unwrap_m(const Matrix<double>& ph, const UnwrapMatrixOptions& options = {});

}  // namespace tessra
