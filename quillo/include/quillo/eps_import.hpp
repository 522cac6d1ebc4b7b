// Pictures from EPS files. See docs/charts.md. Positions are those of <quillo/primitives.hpp>.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillo {

/// Options of ps_insert(). The position is where the origin of the file's coordinates goes.
struct InsertOptions {
  int nf = -1;                 ///< Frame in which the picture is placed; negative: it is not.
  std::string_view file{};     ///< Path of the EPS file. Default: no file is read.
  std::optional<double> xu{};  ///< x in user units.
  std::optional<double> yu{};  ///< y in user units.
  std::optional<double> xl{};  ///< x in length units from the frame's left edge,
  std::optional<double> xc{};  ///< from its centre,
  std::optional<double> xr{};  ///< or from its right edge.
  double dx = 0.;              ///< Shift in x, in length units; scaled and turned with the picture.
  std::optional<double> yb{};  ///< y in length units from the frame's bottom edge,
  std::optional<double> yc{};  ///< from its centre,
  std::optional<double> yt{};  ///< or from its top edge.
  double dy = 0.;              ///< Shift in y, like `dx`.
  double ang = 0.;             ///< Counter-clockwise rotation in radians.
  double shear = 0.;           ///< Shear angle in radians.
  double sx = 1.;              ///< Scale factor in x; 1 gives the picture its own size.
  std::optional<double> sy{};  ///< Scale factor in y. Default: `sx`.
  std::optional<int> clip{};   ///< Above 0: clip to the frame; 0: don't. Default: the frame's.
  std::string_view form{};     ///< Name of the form to define or to place; any text will do.
  /// Box to which a form is cut: left, bottom, right and top in the file's points. Default, also
  /// when all are 0: the file's own bounding box, or else 0, 0, 1000, 1000.
  std::array<int, 4> epsbb{};
};

/// Copies an EPS file into the page, or stores it in the document as a form, which can be placed
/// any number of times until the document ends.
///
///     ps_insert({.nf = 1, .file = "logo.eps", .xl = 10., .yb = 10.});  // copies the file
///     ps_insert({.file = "pics/logo.eps"});                            // defines form "logo.eps"
///     ps_insert({.nf = 1, .xl = 10., .yb = 10., .form = "logo.eps"});  // places it
///
/// With both `file` and `form` it defines the form, and places it too when `nf` is given.
void ps_insert(const InsertOptions& options = {});

}  // namespace quillo
