// Contour lines and filled contours. See docs/charts.md.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace quillo {

/// Options of ps_contour(). The lists hold one entry per level and start over when they run out.
struct ContourOptions {
  /// x of the grid columns in user units. Default: evenly spaced across the frame.
  std::span<const double> x{};
  std::span<const double> y{};  ///< The same for the rows.
  std::vector<int> clc{};       ///< Colour indices of the lines. Default: the current colour.
  std::vector<double> clw{};    ///< Line widths in length units. Default: the current width.
  std::vector<int> clp{};       ///< Dash-pattern indices. Default: the current pattern.
  std::vector<int> cfc{};       ///< Colour indices that fill above each level. Default: lines.
  /// Fills from a palette, in place of `cfc`: 1 runs from blue through green to red, 2 from black
  /// through violet and orange to yellow; 0 is none. A palette needs two levels or more.
  int pal = 0;
  double cbw = 0.;   ///< Width of a palette's colour bar, in length units; 0 draws none.
  bool cba = false;  ///< Draws a linear axis from the first to the last level beside the bar.
};

/// Draws the contours of the `nx` by `ny` values `zgrid` (x index fastest) at the levels `lev`, in
/// their order, into frame `nf`. Values below 1e-32 count as 1e-32 and those on the grid's border
/// as 0, so that every contour is closed; shift data that are not positive.
void ps_contour(int nf, int nx, int ny, std::span<const double> zgrid, std::span<const double> lev,
                const ContourOptions& options = {});

/// The same with the levels written in braces.
inline void ps_contour(int nf, int nx, int ny, std::span<const double> zgrid,
                       std::initializer_list<double> lev, const ContourOptions& options = {}) {
  ps_contour(nf, nx, ny, zgrid, std::span(lev), options);
}

}  // namespace quillo
