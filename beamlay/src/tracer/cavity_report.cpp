/*
 * Writes the results of a cavity as notes, taking most values from its record at the moment of the
 * call, so that each must be stored before its note is asked for. The constructor settles once
 * whether notes are wanted, and the methods test that flag first, except missing_mode().
 * final_cycle() and repetition() also print the table header anew for the segments that follow.
 */
#include "tracer/cavity_report.hpp"

#include "tracer/report_numbers.hpp"
#include "tracer/table_fields.hpp"

namespace beamlay {
namespace {

/// A determinant this near to 0 or to 4 marks a cavity at the edge of stability.
constexpr double kNearlyDegenerate = 0.001;

std::string plane_label(Plane p) {
  return p == Plane::tangential ? "*** Tangent. plane:" : "*** Sagittal plane:";
}

// The escape sequences switch bold type on and back to normal, and the trailing \a sounds the
// terminal bell.
std::string bold(const std::string& text) {
  return "\x1b[1m" + text + "\x1b[m\a";
}

}  // namespace

std::string test_cycle_banner(const std::string& which, int icav) {
  return "*** " + which + " test cycle to evaluate data of cavity " + i2c(icav) + ":";
}

// on_ reads settings_, so settings_ must stay declared before it in the class.
CavityReport::CavityReport(int icav, const SegmentTables& tables, const TraceContext& context)
    : icav_(icav),
      data_(context.model.ca(icav)),
      tables_(tables),
      settings_(context.settings),
      messages_(context.messages),
      on_(settings_.reports.pcad_ && context.prints_notes()) {}

std::string CavityReport::number(double x) const {
  return ReportNumbers(settings_)(x);
}

void CavityReport::resonance(double phase, std::optional<double> fin, bool has_light) const {
  if (!on_) return;
  messages_.note("\\\\*** Evaluated data of cavity " + i2c(icav_) + " (when in resonance):");
  std::string line = "*** Round-trip phase =" + number(phase / settings_.units.c2r) +
                     ",  FSR =" + number(data_.fsr);
  // For g = 0.9 finesse() gives 29.8. For g = 0.1 its quotient is 1.42, beyond 1, so there is none
  // and the finesse is undefined. Without light there was no round-trip factor to judge, hence
  // n/a.
  if (fin) {
    line += ",  Bandwidth =" + number(data_.bw) + ",  Finesse = " + tessra::r2c(*fin, "F.1");
  } else {
    line += has_light ? ",  Finesse undefined!" : ",  Finesse = n/a";
  }
  messages_.note(line);
}

void CavityReport::mode(Plane p) const {
  if (!on_) return;
  messages_.note(plane_label(p) + "  w0 =" + number(data_.w0[p]) + ",  z0 =" + number(data_.z0[p]) +
                 ",  w1 =" + number(data_.w1[p]) + ",  z1 = " + number(data_.z1[p]) +
                 ",  R1 =" + reciprocal_field(data_.C1[p], settings_.format.report_digits()));
}

// eigenmode() finds nothing in two cases, told apart here by C. With A = D = 2, B = 3, C = 1 it
// gets z0² = -3: unstable. With C = 0 no beam is singled out: undefined.
void CavityReport::missing_mode(Plane p, const RayMatrix& round_trip) const {
  messages_.note(plane_label(p) + bold(has_curvature(round_trip)
                                           ? "  Cavity " + i2c(icav_) + " unstable!"
                                           : "  Mode of Cavity " + i2c(icav_) + " undefined!"));
}

void CavityReport::mismatch() const {
  if (!on_) return;
  messages_.note("*** Mismatch for closing cavity " + i2c(icav_) +
                 ":  Position:  " + number(data_.dpos) + ",  Angle:  " + number(data_.dang));
}

// If M has determinant 1, det(M - I) is 2 - (A + D), and the stable range of A + D from 2 down to
// -2 becomes 0 to 4. A + D = 1.9995 gives 0.0005 and the first warning, -1.9995 gives 3.9995 and
// the second. The degenerate case comes first because it also lies near 0.
void CavityReport::degeneracy(const EigenrayOffset& offset) const {
  if (!on_) return;
  if (offset.degenerate()) {
    messages_.note(bold("*** Attempt failed to find eigenray of cavity!  Degenerate cavity?"));
  } else if (std::abs(offset.det) < kNearlyDegenerate) {
    messages_.note(bold("*** Cavity close to plane-parallel, concentric or confocal!"));
  } else if (std::abs(4 - offset.det) < kNearlyDegenerate) {
    messages_.note(bold("*** Cavity close to confocal (2-beam case)!"));
  }
}

void CavityReport::misalignment() const {
  if (!on_) return;
  messages_.note("*** Misalignment w.r.t. cavity eigenray:  Position:  " + number(data_.er[0]) +
                 ",  Angle:  " + number(data_.er[1]) + ",  " + number(data_.er[2]));
}

// The factors of the two planes multiply. A beam twice as wide as the mode, with equal curvature,
// has 2 / (2 + 0.5) = 0.8 in each plane, together 0.64.
void CavityReport::mode_matching() const {
  if (!on_) return;
  messages_.note("*** Mode matching (for perfect alignment):  mt*ms =" + number(data_.mm.t) + " *" +
                 number(data_.mm.s) + " =" + number(data_.mm.t * data_.mm.s));
}

void CavityReport::impedance_matching(double r, double t) const {
  if (!on_) return;
  messages_.note("*** Perfect impedance matching requires:  r =" + tessra::r2c(r, "E1.6e+") +
                 ",  t =" + tessra::r2c(t, "E1.6e+"));
}

void CavityReport::final_cycle() const {
  if (!on_ || !settings_.reports.ipctl) return;
  messages_.note("\\\\*** Final cycle for cavity " + i2c(icav_) + ":");
  tables_.print_header();
}

void CavityReport::repetition(int ntc) const {
  if (!on_) return;
  messages_.note("\\\\*** Repetition " + i2c(ntc) +
                 " of cavity test cycles to (further) approach the eigenray of cavity " +
                 i2c(icav_) + ":");
  tables_.print_header();
  if (settings_.reports.ipctl) messages_.note(test_cycle_banner("First", icav_));
}

// CavityPasses::leave() fills gp and dnu, so this note has to wait until the beam has left the
// cavity.
void CavityReport::gouy_phase() const {
  if (!on_) return;
  const auto angle = [&](double radians) {
    return tessra::r2c(radians / settings_.units.c2r, settings_.units.ua == "rad" ? "F.4" : "F.2");
  };
  // The sum is wrapped once more, so it may differ by a full turn from the two terms added by
  // hand.
  messages_.note("*** Round-trip Gouy phase of cavity " + i2c(icav_) + ":  " + angle(data_.gp.t) +
                 " + " + angle(data_.gp.s) + " = " + angle(wrapped(data_.gp.t + data_.gp.s)));
  messages_.note("*** Mode spacing in cavity " + i2c(icav_) + ":  Tangent. plane: " +
                 number(data_.dnu.t) + ",  Sagittal plane: " + number(data_.dnu.s));
}

}  // namespace beamlay
