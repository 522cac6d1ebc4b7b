// The settings, grouped by who reads them. The initialisers are the library's defaults.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/messages.hpp"
#include "model/numbers.hpp"

namespace beamlay {

/// The units in which users give and see lengths and angles. Inside, angles are radians.
struct Units {
  double unit_ = 1.;               ///< Metres per length unit.
  std::string_view ul = "m";       ///< Label of the length unit.
  double c2r = kRadiansPerDegree;  ///< Radians per angle unit.
  std::string_view ua = "deg";     ///< Label of the angle unit.

  /// One picometre in length units: what counts as no length.
  double zero() const { return 1e-12 / unit_; }

  /// Takes the units that `list` names. Any other word is an error, which ends with `found`.
  void select(std::string_view list, const Messages& messages, std::string_view found = {});
};

/// What is printed. Returns to its defaults when the library starts.
struct ReportSwitches {
  bool iprsd = true;   ///< Print the ray-segment table.
  bool ipctl = false;  ///< Print it during the test cycles of cavities too.
  bool iwctl = false;  ///< Write the table for a file or array during test cycles too.
  bool ipind = true;   ///< Report interferences.
  bool pcad_ = true;   ///< Report evaluated cavities.
  bool pcld_ = true;   ///< Report calculated lenses.
  bool pstat_ = true;  ///< Print the statistics at the end.
};

/// What a surface gets where the component data say nothing. Returns to its defaults on each page.
struct SurfaceDefaults {
  double dpl_ = 0.;   ///< Power loss.
  double dpr_ = 1.;   ///< Power reflectance.
  double dpt_ = 1.;   ///< Power transmittance.
  int ipart = 0;      ///< Above 0: share the phase between r and t by their powers.
  int mct_ = 3;       ///< Treatment level of a cavity.
  double dtun_ = 0.;  ///< Detuning of a cavity in cycles.
  char cosa = 'd';    ///< Action letter of completion surfaces.
  double csre = 0.;   ///< Their power reflectance.
  double cstr = 0.;   ///< Their power transmittance.
};

/// Colour indices and sizes of the drawing. Returns to its defaults on each page.
struct DrawingStyle {
  std::array<double, 3> rgb_d = {0.9, 1., 1.};  ///< Fill colour of components.
  std::optional<int> icc_;                      ///< Its index, once it is in the colour table.
  int lcrs = 7;                                 ///< Surfaces with action r or t.
  int lcds = 1;                                 ///< Surfaces with action d.
  int lcns = 1;                                 ///< Surfaces with action n.
  int lchs = -1;                                ///< Surfaces with action h; negative: not drawn.
  double lwcs = 0.2;                            ///< Line width in page mm.
  int icwit = 3;                                ///< Tangential waist markers; 0: none.
  int icwis = 6;                                ///< Sagittal waist markers; 0: none.
  double rwi_ = 4.;                             ///< Size of a waist marker in waist radii.
  double wismin_ = 2.;                          ///< Its least size in page mm.
};

/// Returns to its defaults on each page.
struct Tolerances {
  double toni_ = kNearlyZero;  ///< Sine of the angle below which incidence counts as normal.
  double dztol_ = 1e-6;        ///< Length within which two hits count as one.
};

/// Engineering notation writes 100 to 999 with no fewer significant digits.
inline constexpr int kLeastEngineeringDigits = 3;

/// More significant digits would not fit the longest text that a number can have.
inline constexpr int kMostDigits = 50;

/// How tables and reports look. Returns to its defaults on each page.
struct ReportFormat {
  std::string pri = "rs s2 act rd ang w0t w2t z0t z2t pw lb";  ///< Columns of the print table.
  int nsdc = 4;                                                ///< Significant digits of reports.

  /// The significant digits that reports show.
  int report_digits() const { return std::clamp(nsdc, kLeastEngineeringDigits, kMostDigits); }
};

/// The plain members last for the whole process, unless they say otherwise.
struct Settings {
  Units units;
  ReportSwitches reports;
  ReportFormat format;
  SurfaceDefaults defaults;
  DrawingStyle style;
  Tolerances tolerances;

  double lambda_ = 1.064e-6;  ///< Vacuum wavelength in length units.
  bool plot_ = true;          ///< A drawing is made.
  std::string psout_;         ///< Base name of the output files.
  std::string wri;            ///< Columns of the write table; blank: those of the print table.
  double fslb_ = 3.;          ///< Font size of surface labels in page mm.
  int tlt_ = 0;               ///< Thermal lens: 0 off, 1 computed, 2 also applied.
  int mnrp = 16;              ///< Most repetitions of the last action of an action string.
  int nice_ = 0;              ///< Test cycles of a cavity; back at 0 when the library starts.

  /// Half the vacuum wave number, pi / lambda, per length unit.
  double kh() const { return kPi / lambda_; }

  /// Takes `lambda` if it is above zero. Otherwise reports an error, which ends with `found`.
  void set_wavelength(double lambda, const Messages& messages, std::string_view found = {});
};

}  // namespace beamlay
