// Axes and grid lines of a frame. See docs/axes.md.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quillo {

/// What `ps_axis` draws. Lengths are in the document's length unit (millimetres by default), angles
/// in radians. Defaults called by a key, such as `fs_tl`, can be changed in the defaults file.
struct AxisOptions {
  int nf = 0;      ///< Frame number; 0 is the page.
  double xl = 0.;  ///< Shift of the axes to the right of the frame's left edge, a length.
  double yb = 0.;  ///< Shift of the axes above the frame's bottom edge, a length.
  std::optional<double> alen{};  ///< Axis length. Default: the frame's side; a free axis needs it.
  std::optional<double> vb{};   ///< Value at the begin. Default: the frame's; a free axis needs it.
  std::optional<double> ve{};   ///< Value at the end. Default: the frame's; a free axis needs it.
  std::optional<bool> logsc{};  ///< Logarithmic scale. Default: the frame's; linear if free.
  double ang = 0.;              ///< Direction of a free axis.
  /// Side of the labels: -1 outside the frame (right of a free axis's direction), 1 inside, 0 no
  /// labels. A given value is negated when the first letter is y or Y. Default: key `an` (-1).
  std::optional<int> an{};
  /// Side of the tic marks as for `an`; the magnitude multiplies their length, and 0 draws neither
  /// marks nor labels. Default: key `tm` (-1).
  std::optional<int> tm{};
  /// Font size of the title. Default: key `fs_at` (5 mm), at most 0.15 of the axis length.
  std::optional<double> fs_at{};
  /// Font size of the tic labels; none are drawn unless it is positive. Default: key `fs_tl`
  /// (4 mm), at most 0.15 of the axis length.
  std::optional<double> fs_tl{};
  /// Length by which the copy that the letter `a` draws lies to the left of the axis. Default: 0.
  std::optional<double> flen{};
  /// Power of ten beyond which labels get a common factor (linear) or read 10^k (logarithmic).
  /// Default: key `ex_tln` (3) or `ex_tlg` (4).
  std::optional<int> ex_tl{};
  /// Length between tic labels that the labels ask for. A linear axis labels every first or second
  /// major tic where that keeps them this far apart, else every fourth or fifth, which may stand
  /// closer; labels wider than four digits keep the gap that this length, or that closer interval,
  /// leaves between four digits. A logarithmic axis labels powers of ten at least this far apart.
  /// Default: 10 times the default of `d_tm`, at most 0.2 of the axis length but at least 2
  /// `fs_tl`.
  std::optional<double> d_tl{};
  double ang_tl = 0.;         ///< Direction of the tic labels on the page.
  std::string_view tlt{};     ///< Label texts for `ptl`, separated by ";".
  std::vector<double> ptl{};  ///< Axis values of the labels `tlt`. Default: automatic labels.
  std::vector<double> ptm{};  ///< Axis values of the major tic marks. Default: automatic ones.
  /// Least length between tic marks. Default: 0.5 `fs_tl`, or half that on a logarithmic axis.
  std::optional<double> d_tm{};
  /// Length of a minor tic mark; major ones are twice as long. Default: 0.4 `fs_tl`.
  std::optional<double> l_tm{};
  std::string_view title{};  ///< Marked-up title. Default: none.
  /// Marked-up unit at the axis end, or "1", "2", "3" to leave out the automatic label at the end,
  /// at the begin, or both. Default: none.
  std::string_view unit{};
  /// Up to 8 axis letters: x, y, z a side of the frame (upper case with labels; repeated or after
  /// "." the opposite side), b or B the box of a 3-D frame, A a free axis, a its unlabelled copy.
  /// Default: "A", or "Aa" with `flen`.
  std::optional<std::string_view> ax{};
  /// User coordinate from which `xl` counts. Default: the frame's left edge.
  std::optional<double> xu{};
  /// User coordinate from which `yb` counts. Default: the frame's bottom edge.
  std::optional<double> yu{};
  std::optional<int> ci{};  ///< Colour index. Default: 1; for the box the current colour.
  std::optional<int> fi{};  ///< Font index of the labels. Default: key `fi_ax` (9).
  std::optional<std::string_view> fn{};  ///< Font short name; takes the place of `fi`.
  /// Line width. Default: key `lw_ax` (0.4 mm); for the box the current width.
  std::optional<double> lw{};
  std::optional<int> lp{};  ///< Dash pattern. Default: the current one.
  /// Colour index of grid lines. Giving `glc`, `glw` or `glp` draws grid lines at the labelled tics
  /// of the letters X and Y. Default: 14.
  std::optional<int> glc{};
  std::optional<double> glw{};  ///< Width of the grid lines; 0 draws none. Default: 0.2.
  std::optional<int> glp{};     ///< Dash pattern of the grid lines. Default: 0.
};

/// Draws axes with their tic marks, labels, title and unit, and grid lines at the labelled tics.
/// Does nothing for a negative frame number or an invalid frame; a frame that has not been set up
/// is fatal.
void ps_axis(const AxisOptions& options = {});

/// The lines that `ps_grid` draws. A position list holds items separated by commas: a value `v`,
/// or a progression `v:+step`, `v:-step`, `v:*factor` or `v:/factor`.
struct GridOptions {
  std::string_view xg{};       ///< Position list of vertical lines. Default: none.
  std::string_view yg{};       ///< Position list of horizontal lines. Default: none.
  std::optional<int> ci{};     ///< Colour index. Default: the current colour.
  std::optional<double> lw{};  ///< Line width in the length unit. Default: the current width.
  std::optional<int> lp{};     ///< Dash pattern. Default: the current one.
  /// List value that lands on the frame's begin. Default: that begin, in user coordinates.
  std::optional<double> gbeg{};
  std::optional<double> gend{};  ///< The same for the frame's end.
};

/// Draws grid lines across frame `nf`, leaving out those on or beyond its edges. Does nothing for a
/// negative `nf` or an invalid frame; a frame that has not been set up is fatal.
void ps_grid(int nf, const GridOptions& options = {});

}  // namespace quillo
