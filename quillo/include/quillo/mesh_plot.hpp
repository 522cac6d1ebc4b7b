// 3-D frames and the mesh plots in them. See docs/charts.md.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillo {

/// Options of ps_frame3d(). The default position and size suit the paper format; on A4 landscape
/// they are 105, 30, 150, 100 and 70 mm.
struct Frame3dOptions {
  std::optional<double> xbl{};   ///< Left edge of the front face on the page, in length units.
  std::optional<double> ybl{};   ///< Bottom edge of the front face, in length units.
  std::optional<double> xlen{};  ///< Width of the front face in length units.
  std::optional<double> zlen{};  ///< Length of the depth axis on the page, in length units.
  std::optional<double> ylen{};  ///< Height of the front face in length units.
  bool logz = false;             ///< Logarithmic z scale.
  /// View angle in radians. The nearest multiple of pi/2 chooses the side that faces the viewer;
  /// the rest tilts the depth axis from the vertical to the left. Default: pi/6.
  std::optional<double> ang{};
  double cut = 0.;            ///< Fraction of the depth cut away at the front, from 0 to below 1.
  int clip = 0;               ///< Above 0: drawings are clipped to the box; below 0: skipped.
  std::optional<int> fill{};  ///< Colour index that fills the box's outline. Default: not filled.
  std::string_view ax{};      ///< Axis letters for ps_axis(), such as "XYZb". Default: no axes.
};

/// Sets up frame `nf` as a box in oblique projection: x from `x1` to `x2` and y from `y1` to `y2`
/// span the ground, z from `z1` to `z2` the height, all in user units. After an error, and for a
/// negative `nf`, drawings in it are skipped.
void ps_frame3d(int nf, double x1, double x2, double y1, double y2, double z1, double z2,
                const Frame3dOptions& options = {});

/// Options of ps_plot3d().
struct Plot3dOptions {
  /// Colour index of the upper side; negative: not drawn. Default: 1, or -1 when `cib` is drawn.
  std::optional<int> cit{};
  int cib = -1;                ///< Colour index of the lower side; negative: not drawn.
  std::optional<double> lw{};  ///< Line width in length units. Default: the current one.
  std::optional<int> lp{};     ///< Dash-pattern index. Default: the current one.
  int px = 128;                ///< The grid is thinned to no fewer than this many points in x.
  std::optional<int> py{};     ///< The same in y. Default: `px`.
  /// Fraction of the rows cut away at the front, from 0 to below 1. Default: the frame's.
  std::optional<double> cut{};
  /// One flag per grid point, ordered as `z`; false leaves the point out. Default: all are drawn.
  std::span<const bool> mask{};
};

/// Draws the `nx` by `ny` values `z` (user units, x index fastest) as profile lines without their
/// hidden parts. The grid spans the ground of the 3-D frame `nf`.
void ps_plot3d(int nf, int nx, int ny, std::span<const double> z,
               const Plot3dOptions& options = {});

}  // namespace quillo
