#include "tracer/cavity_evaluation.hpp"

#include <algorithm>
#include <limits>

#include "tracer/segment_beam.hpp"

namespace beamlay {
namespace {

/// Treatment levels from which a cavity is held on resonance, and filled with its eigenmode.
constexpr int kHeldOnResonance = 2;
constexpr int kFilledWithEigenmode = 3;

/// Stands in for a round-trip factor of 0, which has no phase.
constexpr double kLeastFactor = 1e-32;

/// A round trip this close to a whole number of cycles, in radians, is on resonance. Mirror phases
/// given in degrees and multiplied up over many reflections meet their sum only to some 1e-14.
/// Taking such a rest for none changes the enhancement by less than the rest over the round-trip
/// loss.
constexpr double kResonanceTolerance = 1e-12;

}  // namespace

double tuning_phase(const CavityData& cavity) {
  return kTwoPi * cavity.dtu - (cavity.mct >= kHeldOnResonance ? cavity.phi : 0.);
}

CavityEvaluation::CavityEvaluation(int icav, const RoundTrip& trip, const RaySegment& first,
                                   const Interaction& closing, const CavityReport& report,
                                   const TraceContext& context)
    : icav_(icav),
      data_(context.model.ca(icav)),
      start_surface_(context.model.sf(data_.isf)),
      trip_(trip),
      first_(first),
      closing_(closing),
      report_(report),
      context_(context) {}

void CavityEvaluation::find_resonance(bool check_alignment) {
  const Messages& messages = context_.messages;
  if (!has_light()) {
    messages.warning("No light in cavity #" + i2c(icav_) + "!");
  } else if (std::abs(closing_.segment.a) < kNearlyZero) {
    messages.warning("No light left after round-trip in cavity #" + i2c(icav_) + "!");
  }
  data_.dpos = trip_.mismatch.rd;
  data_.dang = trip_.mismatch.ang / context_.settings.units.c2r;
  if (check_alignment && is_badly_aligned()) {
    messages.warning("Light path of cavity " + i2c(icav_) + " badly aligned or not closed at all!");
  }

  const Complex aq = std::abs(trip_.aq) < kLeastFactor ? kLeastFactor : trip_.aq;
  g_ = std::abs(aq);
  data_.phi = std::arg(aq);
  const double turn = data_.phi + tuning_phase(data_);
  const bool on_resonance = std::abs(wrapped(turn)) <= kResonanceTolerance;
  const Complex tuned = g_ * phase_factor(on_resonance ? 0. : turn);
  phase_ = std::arg(tuned);
  // Without loss, on resonance, the field would grow without bound and keep its phase.
  data_.enh = on_resonance && is_lossless() ? Complex(std::numeric_limits<double>::infinity(), 0.)
                                            : 1. / (1. - tuned);
  if (!has_loss()) {
    messages.warning("No loss in cavity #" + i2c(icav_) + "! Resonance enhancement ignored.");
  }
}

bool CavityEvaluation::is_badly_aligned() const {
  const RaySegment& last = closing_.segment;
  return (first_.w1.t + last.w1.t) / 2 < std::abs(trip_.mismatch.rd) ||
         (divergence(first_) + divergence(last)) / 2 < std::abs(trip_.mismatch.ang);
}

void CavityEvaluation::find_mode(AxisRay injected, bool is_final) {
  find_finesse();
  for (const Plane p : kPlanes) find_eigenmode(p);
  report_.mismatch();
  find_misalignment(injected);
  if (modes_.t && modes_.s) find_matching(is_final);
}

void CavityEvaluation::find_finesse() {
  const std::optional<double> fin = finesse(is_lossless() ? 1. : g_);
  if (fin) {
    data_.fin = *fin;
    data_.bw = data_.fsr / *fin;
  }
  report_.resonance(phase_, fin, has_light());
}

void CavityEvaluation::find_eigenmode(Plane p) {
  modes_[p] = eigenmode(trip_.abcd[p], context_.knh(closing_.segment));
  if (!modes_[p]) return report_.missing_mode(p, trip_.abcd[p]);
  data_.w0[p] = modes_[p]->w0;
  data_.z0[p] = modes_[p]->z0;
  data_.w1[p] = modes_[p]->w;
  data_.z1[p] = modes_[p]->z;
  data_.C1[p] = modes_[p]->C;
  report_.mode(p);
}

void CavityEvaluation::find_misalignment(AxisRay injected) {
  data_.er.fill(kLargest);
  if (!modes_.t) return;
  report_.degeneracy(trip_.offset);
  if (trip_.offset.degenerate()) return;

  const AxisRay eigenray = AxisRay{context_.records.rs(first_.par).rd, first_.ang} - trip_.offset.q;
  const AxisRay off = injected - eigenray;
  data_.er = {off.rd, off.ang / context_.settings.units.c2r, angle_outside(eigenray)};
  report_.misalignment();
}

/// By how much the entering beam must turn to become `eigenray`, in the angle unit.
double CavityEvaluation::angle_outside(AxisRay eigenray) const {
  const RaySegment& entering = context_.records.rs(first_.par);
  const double normal = normal_at(start_surface_, eigenray.rd);
  // Lines have no sense of direction, so all angles count modulo pi.
  const auto of_line = [](double angle) { return wrapped(2 * angle) / 2; };
  const double sine =
      std::sin(of_line(eigenray.ang - normal)) * context_.rix(first_) / context_.rix(entering);
  if (!(std::abs(sine) <= 1)) return kLargest;
  const double wanted = normal + (first_.act.act == 't' ? 1 : -1) * std::asin(sine);
  return of_line(wanted - entering.ang) / context_.settings.units.c2r;
}

void CavityEvaluation::find_matching(bool is_final) {
  for (const Plane p : kPlanes) {
    data_.mm[p] = mode_matching(beam_at_end(first_, p), *modes_[p], context_.settings.kh());
  }
  report_.mode_matching();
  if (start_surface_.igr > 0 || !has_light()) return;

  // Nothing is reflected when r = P g', with P = r² + t² and g' the rest of the round trip.
  const double power = std::norm(start_surface_.r) + std::norm(start_surface_.t);
  const double r = squared(power * g_ / std::abs(closing_.coef));
  report_.impedance_matching(r, std::max(power - r, 0.));
  if (is_final) report_.final_cycle();
}

RaySegment CavityEvaluation::circulating_beam() const {
  RaySegment beam = first_;
  if (has_loss()) beam.a *= data_.enh;
  if (data_.mct != kFilledWithEigenmode) return beam;
  if (modes_.t && modes_.s) beam.a *= std::sqrt(data_.mm.t * data_.mm.s);
  for (const Plane p : kPlanes) {
    if (modes_[p]) start_beam(beam, p, *modes_[p]);
  }
  return beam;
}

}  // namespace beamlay
