// Drawing traced beams and surfaces into the frames. Colours and dash patterns are indices into the
// plot library's tables. See docs/drawing.md.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace beamlay {

/// As `cls`: write the next page of the stepwise series. As `lc`: no colour given.
inline constexpr int kUnset = -2147483647;

/// Options of bl_beam().
struct BlBeamOptions {
  /// Draws the contour at this many tangential beam radii; 0 draws the axis and the waists.
  double bw = 0.;
  /// Line colour; negative: no axis. Default: 1, for the axis `fill` when that is above 1.
  int lc = kUnset;
  /// Dash pattern. Default: dash and dot for the axis, solid for contours.
  int lp = -1;
  /// Line width in page mm. Default: the setting `lwcs`.
  std::optional<double> lw{};
  /// Colour that fills contours; they are then outlined only when `lc`, `lp` or `lw` is given.
  /// Default: not filled.
  int fill = -1;
  /// Powers in watts, falling. A segment takes the colour of the last that it does not exceed.
  /// Default: one colour for all powers.
  std::vector<double> pstep{};
  /// The colours of these steps; a negative one hides its segments. A single one is that of the
  /// last step, and the others fade to it. Default: they fade to white, and the last is hidden.
  std::vector<int> cstep{};
  /// Font size in page mm of the segment numbers along the axis. Default: none, or 3 with `rnci`.
  double rnfs = 0.;
  /// Their colour; negative: no numbers. Default: 1.
  std::optional<int> rnci{};
  /// Segments with less power, in watts, are left out.
  double pmin = 0.;
  /// The only frame to draw into. Default: all.
  int frm = 0;
  /// The first segment to draw. Default: the first of the beam traced last.
  std::optional<int> frs{};
  /// The last segment to draw. Default: the last one traced.
  int lrs = 0;
  /// From 0 up: instead of drawing now, adds a page for each segment, which shows the beam up to it
  /// with that segment in this colour. Default: no such pages.
  int cls = -1;
  /// The planes whose waists are marked: "t", "s" or both.
  std::string_view planes = "ts";
};

/// Draws the beam that was traced last. Does nothing without a frame or a traced beam.
void bl_beam(const BlBeamOptions& options = {});

/// Options of bl_surf().
struct BlSurfOptions {
  /// Colour of the surfaces that reflect or transmit. Default: the setting `lcrs`.
  std::optional<int> lcrt{};
  std::optional<int> lp{};     ///< Dash pattern. Default: the current one.
  std::optional<double> lw{};  ///< Line width in page mm. Default: the setting `lwcs`.
  int lbc = 1;                 ///< Colour of the labels; 0: no labels.
  /// Their font size in page mm. Default: the setting `fslb`.
  std::optional<double> fslb{};
  std::optional<int> fi{};               ///< Font index. Default: the current font.
  std::optional<std::string_view> fn{};  ///< Font by short name; wins over `fi`.
  /// Font size of the surface numbers in page mm. Default: no numbers, or 3 with `snc` above 0.
  std::optional<double> fs{};
  /// Their colour; negative: no numbers. Default: the current colour.
  std::optional<int> snc{};
  int frm = 0;  ///< The only frame to draw into. Default: all.
};

/// Draws the surfaces with their labels and numbers. Does nothing without a frame.
void bl_surf(const BlSurfOptions& options = {});

}  // namespace beamlay
