// Arrow heads, with or without a shaft. See docs/charts.md. Painting and path mode are those of
// <quillo/primitives.hpp>.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillo {

/// Options of ps_arrow(). The tip needs `xy`, or `xa` and `ya`, or `x` and `y`; the first of these
/// that is given counts.
struct ArrowOptions {
  std::optional<double> x{};  ///< x of the tip in user units.
  std::optional<double> y{};  ///< y of the tip in user units.
  /// Direction in radians, counter-clockwise on the page from the x axis or, with point arrays,
  /// from the direction of the curve.
  double ang = 0.;
  /// Width of the head as a multiple of its length. Default: 1, or that of the defaults file.
  std::optional<double> wd{};
  /// Depth of the rear notch as a fraction of the length. Default: 0, or that of the defaults file.
  std::optional<double> sg{};
  std::optional<double> lsh{};   ///< Shaft length from the tip, in length units. Default: no shaft.
  std::span<const double> xa{};  ///< x values of a curve in user units.
  std::span<const double> ya{};  ///< y values of a curve in user units.
  std::span<const double> xy{};  ///< The points of a curve as x1, y1, x2, y2, ...
  int ia = 1;                    ///< The point of the curve that carries the tip, counted from 1.
  std::optional<int> ci{};       ///< Style: colour index.
  std::optional<double> lw{};    ///< Style: line width in length units.
  std::optional<int> lp{};       ///< Style: dash-pattern index.
  std::optional<int> clip{};     ///< Above 0: clip to the frame; 0: don't. Default: the frame's.
  std::optional<int> fill{};     ///< Colour index that fills the head. Default: not filled.
  /// Path mode. The rest of a path that a head begins with "b" stays out of that head and of those
  /// that follow it directly. Default: a path of its own.
  std::string_view pm{};
};

/// Draws an arrow head |`lh`| length units long in frame `nf`. On a curve it points away from the
/// previous point, or from the next one when `lh` is negative.
void ps_arrow(int nf, double lh, const ArrowOptions& options = {});

}  // namespace quillo
