// The settings that every document starts with and that the defaults file can change. Lengths are
// in length units.
#pragma once

#include <numbers>
#include <string>

namespace quillo {

struct Units {
  double p_unit = 1.;   ///< The length unit in mm. Change it with `change_length_unit`.
  double i_unit = 0.1;  ///< The internal unit, in which the PostScript text counts, in mm.

  /// Internal units per length unit.
  double gsf() const { return p_unit / i_unit; }
  /// PostScript points per internal unit.
  double pssf() const { return i_unit * 72. / 25.4; }

  /// A millimetre, a centimetre, an inch and a PostScript point in length units.
  double mm() const { return 1. / p_unit; }
  double cm() const { return 10. / p_unit; }
  double in() const { return 25.4 / p_unit; }
  double bp() const { return 25.4 / 72. / p_unit; }
};

/// Whether `millimetres` can serve as the length unit or the internal unit.
inline bool is_usable_unit(double millimetres) {
  return millimetres >= 1e-6 && millimetres <= 1e6;
}

struct AxisDefaults {
  int i_an = -1;        ///< Side of the tic labels.
  int i_tm = -1;        ///< Side of the tic marks.
  int i_fiax = 9;       ///< Font index of the labels.
  double i_fsat = 5.;   ///< Font size of the title.
  double i_fstl = 4.;   ///< Font size of the tic labels.
  double i_lwax = 0.4;  ///< Line width.
  int ex_tln = 3;       ///< Exponent threshold of the tic labels on a linear scale.
  int ex_tlg = 4;       ///< The same on a logarithmic scale.
};

struct MarkupDefaults {
  int gnmax = 8;      ///< Deepest nesting level with a font and size of its own.
  double ssrf = 0.7;  ///< Size factor per level of sub- and superscripts.
};

struct ArrowDefaults {
  double wd_ar = 1.;  ///< Width of a head over its length.
  double sg_ar = 0.;  ///< Depth of its rear notch over its length.
};

/// Left edge, bottom edge, width and height of a frame on the page.
struct FramePosition {
  double xbl = 50., ybl = 30., xlen = 200., ylen = 140.;

  FramePosition scaled(double f) const { return {f * xbl, f * ybl, f * xlen, f * ylen}; }
};

/// Where a 3-D frame lies on the page.
struct Frame3dPosition {
  FramePosition front{105., 30., 150., 70.};  ///< The front face.
  double zlen = 100.;                         ///< Length of the depth axis.
  double ang = std::numbers::pi / 6.;         ///< View angle in radians.

  Frame3dPosition scaled(double f) const { return {front.scaled(f), f * zlen, ang}; }
};

struct FrameDefaults {
  int nfr = 4;     ///< Highest frame number that the table holds before it has to grow.
  int i_clip = 0;  ///< Clip mode of frames that have not been set up.
  FramePosition f_posi;
  Frame3dPosition f_posi3d;
};

struct Settings {
  Units units;
  AxisDefaults axes;
  MarkupDefaults markup;
  ArrowDefaults arrows;
  FrameDefaults frames;
  std::string i_for;                                      ///< Text of the "%%For:" comment.
  std::string i_pid = R"(\fi1\fs2.\user, \date, \file)";  ///< Page label in text markup.
};

}  // namespace quillo
