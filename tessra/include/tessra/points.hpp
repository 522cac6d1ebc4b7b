// Moving points in the plane, and evenly spaced values.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace tessra {

struct AffineOptions {
  double sx = 1.;              ///< Scale of x.
  std::optional<double> sy{};  ///< Scale of y; default `sx`.
  double ang = 0.;             ///< Counter-clockwise rotation, in radians.
  double dx = 0.;              ///< Shift in x.
  double dy = 0.;              ///< Shift in y.
};

/// The `npt` points x1, y1, x2, y2, ... of `xy` scaled, then rotated, then shifted, in the same
/// order. Fewer than one point, or fewer than 2 `npt` values, is fatal.
std::vector<double> affine(int npt, std::span<const double> xy, const AffineOptions& options = {});

struct VectorOptions {
  /// The last value, or with `mid` the end of the last cell. When present, it fixes the step.
  std::optional<double> end{};
  /// The increment, or the factor of geometric spacing; default `expo` when present, else 1.
  std::optional<double> step{};
  /// Geometric spacing when present and not 0.
  std::optional<int> expo{};
  /// The centres of `npt` cells that start at `beg`. No effect on geometric spacing.
  bool mid = false;
  /// Receives the increment or factor that was used.
  double* step_used = nullptr;
};

/// `npt` evenly spaced values from `beg` on. Fewer than one is fatal, and so is geometric spacing
/// towards an `end` from a `beg` that is zero or of the other sign.
std::vector<double> vector(int npt, double beg, const VectorOptions& options = {});

}  // namespace tessra
