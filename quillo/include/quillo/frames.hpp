// Frames: numbered rectangles on the page, each with its own user coordinates. Frame 0 is the page
// itself, in length units. Frames last until the next page starts.
#pragma once

#include <optional>
#include <string_view>

namespace quillo {

/// Options of ps_frame(). The default position and size suit the paper format; on A4 landscape they
/// are 50, 30, 200 and 140 mm.
struct FrameOptions {
  std::optional<double> xbl{};   ///< Left edge on the page, in length units.
  std::optional<double> ybl{};   ///< Bottom edge on the page, in length units.
  std::optional<double> xlen{};  ///< Width in length units.
  std::optional<double> ylen{};  ///< Height in length units.
  bool logx = false;             ///< Logarithmic x scale.
  bool logy = false;             ///< Logarithmic y scale.
  int clip = 0;                  ///< Above 0: drawings are clipped to the frame; below 0: skipped.
  std::optional<int> fill{};     ///< Colour index of the frame's area. Default: not filled.
  std::string_view ax{};         ///< Axis letters for ps_axis(), such as "XxYy". Default: no axes.
  std::optional<int> glc{};      ///< Colour index of grid lines at the tics, see ps_axis().
  std::optional<double> glw{};   ///< Their width in length units.
  std::optional<int> glp{};      ///< Their dash pattern. Without any of the three: no grid.
};

/// Sets up frame `nf` with the user coordinates (`x1`, `y1`) at its lower left and (`x2`, `y2`) at
/// its upper right corner. After an error, and for a negative `nf`, drawings in it are skipped.
void ps_frame(int nf, double x1, double y1, double x2, double y2, const FrameOptions& options = {});

/// The coordinate that u2p() maps: give one of the two.
struct UserCoordinate {
  std::optional<double> x{};  ///< In user units; wins over `y`.
  std::optional<double> y{};  ///< In user units.
};

/// Distance of a user coordinate from the left or bottom edge of frame `nf`, in internal units
/// (0.1 mm). The frame must have been set up.
double u2p(int nf, const UserCoordinate& coordinate);

}  // namespace quillo
