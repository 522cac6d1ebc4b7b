#pragma once

#include <optional>

namespace tessra {

struct MinimumOptions {
  std::optional<double> xl{};  ///< One end of the interval; default x / 2. First call only.
  std::optional<double> xu{};  ///< The other end; default 2 x. First call only.
  double tol = 1e-6;           ///< Relative tolerance of the result. First call only.
  /// Its magnitude limits the trial points; 0 or less lets the search go beyond the interval.
  int itmax = 100;
  /// Receives 0 inside the first interval; -1 or -2 after an extension below or above it; 1 or 2
  /// when the minimum lies at the lower or upper end; 3 when the trial points ran out.
  int* status = nullptr;
};

/// One step of Brent's search for a minimum of a function of one variable. `f` is the function's
/// value at `x`. False: evaluate the function at the new `x` and call again. True: the search has
/// ended with its result in `x`, and the next call starts a new one. One search runs at a time.
///
///     double x = 1.;
///     while (!minimum(x, f(x), {.xl = 0., .xu = 3.})) {}
bool minimum(double& x, double f, const MinimumOptions& options = {});

}  // namespace tessra
