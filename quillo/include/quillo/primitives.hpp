// Lines, arcs and rectangles.
//
// Position. Of the alternatives for each coordinate the first one given counts. A coordinate that
// is not given is that of the point where the frame's last text ended. The figure is rotated,
// sheared and scaled about its position.
//
// Painting. A figure is stroked in the current style, changed for this figure alone by the style
// options. With `fill` it is filled, and stroked only when a style option is given as well.
//
// Path mode. With `pm` several calls build one path: "b" begins it, "c" continues it and "e" ends
// and paints it. Each piece is joined to the one before by a straight line. A "c" or an "e" with no
// path begun draws its piece as a path of its own.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillo {

/// Options of ps_line(). An end coordinate that is not given is that of the start.
struct LineOptions {
  std::optional<double> x1{};   ///< Start x in user units.
  std::optional<double> y1{};   ///< Start y in user units.
  std::optional<double> x2{};   ///< End x in user units.
  std::optional<double> y2{};   ///< End y in user units.
  std::optional<double> x1l{};  ///< Start x in length units from the frame's left edge.
  std::optional<double> y1b{};  ///< Start y in length units from the frame's bottom edge.
  std::optional<double> x2l{};  ///< End x in length units from the frame's left edge.
  std::optional<double> y2b{};  ///< End y in length units from the frame's bottom edge.
  double dx = 0.;               ///< Shift in x, in length units.
  double dy = 0.;               ///< Shift in y, in length units.
  std::optional<double> len{};  ///< Length along `ang` in length units; replaces the end point.
  double ang = 0.;              ///< Counter-clockwise rotation in radians.
  double shear = 0.;            ///< Shear angle in radians.
  double sx = 1.;               ///< Scale factor in x.
  std::optional<double> sy{};   ///< Scale factor in y. Default: `sx`.
  std::optional<int> ci{};      ///< Style: colour index.
  std::optional<double> lw{};   ///< Style: line width in length units.
  std::optional<int> lp{};      ///< Style: dash-pattern index.
  std::optional<int> lcap{};    ///< Style: line cap, see SetOptions.
  std::optional<int> ljoin{};   ///< Style: line join, see SetOptions.
  std::optional<double> ma{};   ///< Style: smallest mitered angle in radians.
  std::optional<int> clip{};    ///< Above 0: clip to the frame; 0: don't. Default: the frame's.
  std::optional<int> fill{};    ///< Colour index that fills the path. Default: not filled.
  bool cl = false;              ///< Closes the path after the line.
  std::string_view pm{};        ///< Path mode. Default: a path of its own.
};

/// Draws a straight line in frame `nf`.
void ps_line(int nf, const LineOptions& options = {});

/// Options of ps_arc(). One of `rux`, `ruy` and `r` is needed.
struct ArcOptions {
  std::optional<double> x{};    ///< Centre x in user units.
  std::optional<double> y{};    ///< Centre y in user units.
  std::optional<double> rux{};  ///< Radius in user x units (a factor on a logarithmic scale).
  double a1 = 0.;               ///< Start angle in radians.
  std::optional<double> a2{};   ///< End angle in radians; below `a1`: clockwise. Default: 2 pi.
  std::optional<double> xl{};   ///< Centre x in length units from the frame's left edge,
  std::optional<double> xc{};   ///< from its centre,
  std::optional<double> xr{};   ///< or from its right edge.
  double dx = 0.;               ///< Shift in x, in length units.
  std::optional<double> yb{};   ///< Centre y in length units from the frame's bottom edge,
  std::optional<double> yc{};   ///< from its centre,
  std::optional<double> yt{};   ///< or from its top edge.
  double dy = 0.;               ///< Shift in y, in length units.
  double r = 0.;                ///< Radius in length units, without `rux` and `ruy`.
  std::optional<double> ruy{};  ///< Radius in user y units (a factor on a logarithmic scale).
  double ang = 0.;              ///< Counter-clockwise rotation in radians.
  double shear = 0.;            ///< Shear angle in radians.
  double ex = 1.;               ///< Factor that stretches the circle to an ellipse in x.
  std::optional<double> ey{};   ///< The same in y. Default: `ex`.
  std::optional<int> ci{};      ///< Style: colour index.
  std::optional<double> lw{};   ///< Style: line width in length units.
  std::optional<int> lp{};      ///< Style: dash-pattern index.
  std::optional<int> lcap{};    ///< Style: line cap, see SetOptions.
  std::optional<int> ljoin{};   ///< Style: line join, see SetOptions.
  std::optional<double> ma{};   ///< Style: smallest mitered angle in radians.
  std::optional<int> clip{};    ///< Above 0: clip to the frame; 0: don't. Default: the frame's.
  std::optional<int> fill{};    ///< Colour index that fills the path. Default: not filled.
  int cl = 0;                   ///< 0 leaves the arc open, 1 closes it by its chord, 2 as a sector.
  std::string_view pm{};        ///< Path mode. Default: a path of its own.
};

/// Draws a circle, an ellipse or an arc of one in frame `nf`. A radius in user units of one
/// direction alone gives a figure that is round in user coordinates.
void ps_arc(int nf, const ArcOptions& options = {});

/// Options of ps_quad(). A single side gives a square, in the units in which it is given.
struct QuadOptions {
  std::optional<double> x{};   ///< Position x in user units.
  std::optional<double> y{};   ///< Position y in user units.
  std::optional<double> wu{};  ///< Width in user units (a factor on a logarithmic scale).
  std::optional<double> hu{};  ///< Height in user units (a factor on a logarithmic scale).
  double cr = 0.;              ///< Radius of the corners in length units.
  std::optional<double> xl{};  ///< Position x in length units from the frame's left edge,
  std::optional<double> xc{};  ///< from its centre,
  std::optional<double> xr{};  ///< or from its right edge.
  double dx = 0.;              ///< Shift in x, in length units.
  std::optional<double> yb{};  ///< Position y in length units from the frame's bottom edge,
  std::optional<double> yc{};  ///< from its centre,
  std::optional<double> yt{};  ///< or from its top edge.
  double dy = 0.;              ///< Shift in y, in length units.
  double w = 0.;               ///< Width in length units, without `wu`.
  double h = 0.;               ///< Height in length units, without `hu`.
  std::optional<double> x2{};  ///< x of the corner opposite (`x`, `y`), in user units.
  std::optional<double> y2{};  ///< Its y. The two corners replace width and height.
  double ang = 0.;             ///< Counter-clockwise rotation in radians.
  double shear = 0.;           ///< Shear angle in radians.
  double sx = 1.;              ///< Scale factor in x.
  std::optional<double> sy{};  ///< Scale factor in y. Default: `sx`.
  std::optional<int> ci{};     ///< Style: colour index.
  std::optional<double> lw{};  ///< Style: line width in length units.
  std::optional<int> lp{};     ///< Style: dash-pattern index.
  std::optional<int> ljoin{};  ///< Style: line join, see SetOptions.
  std::optional<double> ma{};  ///< Style: smallest mitered angle in radians.
  std::optional<int> clip{};   ///< Above 0: clip to the frame; 0: don't. Default: the frame's.
  std::optional<int> fill{};   ///< Colour index that fills the path. Default: not filled.
  /// The point of the rectangle that lies at the position, in fractions of width and height:
  /// (0.5, 0.5) is its centre. Default: the lower left corner.
  std::optional<std::array<double, 2>> ref{};
  std::string_view pm{};  ///< Path mode. Default: a path of its own.
};

/// Draws a rectangle in frame `nf`.
void ps_quad(int nf, const QuadOptions& options = {});

}  // namespace quillo
