// Polylines, splines and symbols. Painting and path mode are those of <quillo/primitives.hpp>.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillo {

/// Options of ps_plot(). Either `x` and `y` or `xy` are needed.
struct PlotOptions {
  std::span<const double> x{};  ///< x values in user units.
  std::span<const double> y{};  ///< y values in user units.
  /// User x of the reference point: the x values are offsets from it, or factors on a logarithmic
  /// scale. Default: 0, or 1 on a logarithmic scale, which makes them absolute.
  std::optional<double> x0{};
  std::optional<double> y0{};    ///< The same for y.
  double x0l = 0.;               ///< Shift of the reference point in x, in length units.
  double y0b = 0.;               ///< Shift of the reference point in y, in length units.
  std::span<const double> xy{};  ///< The points as x1, y1, x2, y2, ...; wins over `x` and `y`.
  std::optional<int> ci{};       ///< Style: colour index of the line or the symbols.
  std::optional<double> lw{};    ///< Style: line width in length units.
  std::optional<int> lp{};       ///< Style: dash-pattern index. Symbols become solid outlines.
  std::optional<int> lcap{};     ///< Style: line cap, see SetOptions.
  std::optional<int> ljoin{};    ///< Style: line join, see SetOptions.
  std::optional<double> ma{};    ///< Style: smallest mitered angle in radians.
  std::optional<int> clip{};     ///< Above 0: clip to the frame; 0: don't. Default: the frame's.
  std::optional<int> fill{};     ///< Colour index that fills the path or the symbols' outlines.
  bool cl = false;               ///< Closes the curve.
  double ang = 0.;               ///< Counter-clockwise rotation about the reference point, radians.
  double shear = 0.;             ///< Shear angle in radians.
  double sx = 1.;                ///< Scale factor in x.
  std::optional<double> sy{};    ///< Scale factor in y. Default: `sx`.
  int nip = 0;                   ///< Points of a cubic spline inserted into each interval.
  /// Path mode. "s" begins a path whose pieces are not joined; "e" ends it as any other. Default: a
  /// path of its own.
  std::string_view pm{};
  /// Text centred on each point, in place of the line; "\\154" is the character of that octal code.
  std::string_view sym{};
  int sfi = 35;                           ///< Font index of the symbol; 35 is ZapfDingbats.
  std::optional<std::string_view> sfn{};  ///< Font of the symbol by short name; wins over `sfi`.
  std::optional<double> sfs{};            ///< Symbol size in length units. Default: the font size.
  std::optional<double> slw{};            ///< Outlines the symbols this wide, in length units.
};

/// Draws the first |`n`| points in frame `nf`, in reverse order when `n` is negative. A frame that
/// has not been set up is fitted to the data and gets axes. Points that are not finite are reported
/// and left out.
void ps_plot(int nf, int n, const PlotOptions& options = {});

}  // namespace quillo
