// Drawing frames: windows of the layout, each shown in a rectangle of the page.
#pragma once

#include <optional>
#include <string_view>

namespace beamlay {

/// Options of bl_frame().
struct BlFrameOptions {
  double xbl = 25.;    ///< Left edge of the frame on the page, in mm.
  double ybl = 25.;    ///< Bottom edge of the frame on the page, in mm.
  double scale = 1.;   ///< Length on the page per true length.
  int* ifr = nullptr;  ///< Receives the number of the frame; they count from 1 on each page.
  /// Axes: X and Y with labels, x and y without; the second letter of a kind, or one behind a ".",
  /// stands at the top or right side.
  std::string_view ax = "XxYy";
  /// Distance between tic labels that the labels ask for, in page mm; the axes may place them
  /// closer (see the plot library's `d_tl`). Default: the value given last, at first 25.
  std::optional<double> dtl{};
  /// Least distance between tic marks in page mm. Default: the value given last, at first 5.
  std::optional<double> dtm{};
  int ex_tl = 5;                ///< Power of ten beyond which the labels get a common factor.
  std::optional<int> glc{};     ///< Colour of grid lines. Without any `gl` option there is no grid.
  std::optional<int> glp{};     ///< Their dash pattern.
  std::optional<double> glw{};  ///< Their width in page mm. Default: 0.2.
  /// Their distance in length units, at least 1 mm on the page. Default: at the labelled tics.
  std::optional<double> gld{};
  int clip = 1;               ///< Above 0: drawings are clipped to the frame.
  std::optional<int> fill{};  ///< Colour of the frame's area. Default: not filled.
  std::string_view uax{};     ///< The axes, "x" and "y", that show the length unit. Default: none.
};

/// Opens a frame that shows the layout from (`x1`, `y1`) at its lower left to (`x2`, `y2`) at its
/// upper right corner, in length units. Set up frames before reading the components that they are
/// to show. Does nothing while plotting is off.
void bl_frame(double x1, double y1, double x2, double y2, const BlFrameOptions& options = {});

}  // namespace beamlay
