// The library's settings.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace beamlay {

/// Options of bl_set(). What is not given stays as it is; the values named here are those at the
/// start. Those marked (page) return to them at every bl_init(). Colours are indices into the plot
/// library's table, and options marked (plot) are ignored while plotting is off.
struct BlSetOptions {
  /// Number of the first medium that `rix`, `abs` and `tlc` fill; 1.
  int n = 1;
  /// Vacuum wavelength in length units; 1064 nm.
  std::optional<double> lambda{};
  /// Columns of the table on the terminal; "rs s2 act rd ang w0t w2t z0t z2t pw lb". A blank list
  /// switches that table off. (page)
  std::optional<std::string_view> pri{};
  /// Columns of the table in a file or array; those of `pri`.
  std::optional<std::string_view> wri{};
  /// Refractive indices of media `n`, `n` + 1, ...; 1 for medium 0 (outside), 1.5 for medium 1.
  std::vector<double> rix{};
  /// Font size of surface labels in page mm; 3.
  std::optional<double> fslb{};
  /// Above 0: print the ray-segment table on the terminal; 1.
  std::optional<int> iprsd{};
  /// Above 0: print it during the test cycles of cavities too; 0.
  std::optional<int> ipctl{};
  /// Above 0: write the table for a file or array during test cycles too; 0.
  std::optional<int> iwctl{};
  /// Treatment of cavities read from now on: 0 none, 1 closure check, 2 also held on resonance,
  /// 3 also filled with the eigenmode; 3. (page)
  std::optional<int> mct{};
  /// Significant digits of reports, at least 1; 4. They show at least 3 and at most 50. Of 100 or
  /// more only the first two digits count: 150 reads as 15. (page)
  std::optional<int> nsdc{};
  /// Power loss of a surface that leaves `r` or `t` out, as a fraction; 0. (page)
  std::optional<double> dpl{};
  /// Power reflectance of a surface that gives neither `r` nor `t`; 1. (page)
  std::optional<double> dpr{};
  /// Power transmittance of such a surface; 1. (page)
  std::optional<double> dpt{};
  /// Colour of surfaces that reflect or transmit; 7. (page, plot)
  std::optional<int> lcrs{};
  /// Colour of dumps; 1. (page, plot)
  std::optional<int> lcds{};
  /// Colour of surfaces with action n; 1. (page, plot)
  std::optional<int> lcns{};
  /// Colour of surfaces with action h; -1, not drawn. (page, plot)
  std::optional<int> lchs{};
  /// Line width of surfaces and beams in page mm; 0.2. (page, plot)
  std::optional<double> lwcs{};
  /// Fill colour of components; a pale cyan. (page, plot)
  std::optional<int> icc{};
  /// Colour of the sagittal waist markers, 0 for none; 6. (page, plot)
  std::optional<int> icwis{};
  /// Colour of the tangential waist markers, 0 for none; 3. (page, plot)
  std::optional<int> icwit{};
  /// Size of the waist markers in waist radii; 4. (page, plot)
  std::optional<double> rwi{};
  /// Their least size in page mm; 2. (page, plot)
  std::optional<double> wismin{};
  /// Phases of surfaces that give none. 0: 90 degrees on reflection, 0 on transmission; above 0:
  /// shared between the two by their powers, on gratings even where phases are given; 0. (page)
  std::optional<int> ipart{};
  /// Sine of the angle below which incidence counts as normal; 2.2e-15. (page)
  std::optional<double> toni{};
  /// Distance in length units within which two hits count as one; 1e-6 m when the first bl_init()
  /// of the process names `units`, else 1e-6 length units. (page)
  std::optional<double> dztol{};
  /// Detuning of cavities read from now on, in cycles; 0. (page)
  std::optional<double> dtun{};
  /// Above 0: print a report of each interference; 1.
  std::optional<int> ipind{};
  /// Power absorption coefficients of media `n`, `n` + 1, ..., per length unit; 0.
  std::vector<double> abs{};
  /// Their thermal-lens coefficients, in length units per watt; 0.
  std::vector<double> tlc{};
  /// Thermal lens: 0 off, 1 computed for the tables, 2 also applied to the beam; 0.
  std::optional<int> tlt{};
  /// How often the last action of an action string is repeated at most; 16.
  std::optional<int> mnrp{};
  /// Print the data of evaluated cavities; yes.
  std::optional<bool> pcad{};
  /// Print the data of calculated lenses; yes.
  std::optional<bool> pcld{};
  /// Print the statistics in bl_exit(); yes.
  std::optional<bool> pstat{};
  /// Letters of the messages to print: n notes, w warnings, e errors; "nwe".
  std::optional<std::string_view> prt{};
  /// Test cycles that search the eigenray of cavities read from now on; 0.
  std::optional<int> nice{};
  /// The same as `pcld`, and wins over it.
  std::optional<bool> pcld2{};
  /// The same as `mct`, and wins over it.
  std::optional<int> mct2{};
};

/// Changes settings. bl_init() must come first.
void bl_set(const BlSetOptions& options = {});

}  // namespace beamlay
