/*
 * Takes a beam through the passes of the cavities that it is in, kept as a stack with the
 * innermost last. enter() pushes a level, launch() stores what each pass starts from, and close()
 * finds the level that a returning segment belongs to and moves its state on. restart() then
 * measures the closed pass, puts the layout back and hands out the next departure, for which
 * evaluate() may ask for another set of test passes. leave() and abandon() pop levels. A pass can
 * close only after launch(), and restart() belongs after a close() that did not end the last pass.
 */
#include "tracer/cavity_passes.hpp"

#include <algorithm>
#include <array>

#include "model/allocators.hpp"
#include "model/intersection.hpp"
#include "tracer/action_cursor.hpp"
#include "tracer/segment_beam.hpp"

namespace beamlay {
namespace {

constexpr int kDeepestNesting = 100;
/// The search for the eigenray converges within a few repetitions, or never.
constexpr int kMostRepetitions = 100;
/// The test rays are moved by this fraction of the beam radius and of the divergence.
constexpr double kTestStep = 0.1;
/// Keeps the free spectral range finite, in length units.
constexpr double kLeastRoundTrip = 1e-32;

// Growth may move the levels, so no reference to one may be kept across this call.
NestedCavity& alloc_nc(tessra::Array<NestedCavity>& nc, const Messages& messages) {
  return grow_by_one(nc, messages, "(Re)allocation of space for nested-cavity buffer failed!");
}

bool is_testing(const NestedCavity& level) {
  return level.state != Pass::last;
}

/// The point of `surface` at the offset `rd` from its apex; beyond the circle that of its tangent.
SurfacePoint point_at(const Surface& surface, double rd) {
  return insect({0., rd}, 0., surface.c.t).value_or(SurfacePoint{0., rd});
}

}  // namespace

bool CavityPasses::in_test_pass() const {
  return std::ranges::any_of(nc_, is_testing);
}

// A cavity that is gone round just once starts in its last pass and so counts here from the moment
// it is entered.
bool CavityPasses::beyond_first_pass() const {
  return std::ranges::any_of(nc_, [](const auto& level) { return level.state != Pass::first; });
}

// Levels run from the outermost inwards, so the mark of the innermost repeating one remains; 0 if
// none repeats.
int CavityPasses::earlier_branches() const {
  int nsb = 0;
  for (const NestedCavity& level : nc_) {
    if (level.repeats) nsb = level.branches.nsb;
  }
  return nsb;
}

double CavityPasses::buildup() const {
  if (nc_.empty()) return 1.;
  const CavityData& cavity = context_.model.ca(nc_.back().icav);
  const double factor = std::norm(cavity.enh) * cavity.mm.t * cavity.mm.s;
  // Rejects zero, infinity and NaN, as from a cavity whose enhancement is not known yet.
  return std::isnormal(factor) ? factor : 1.;
}

// An existing pin is kept. A surface that is met twice in a pass thus goes back to its state
// before the first meeting, not the second.
void CavityPasses::record(int isf) {
  for (NestedCavity& level : nc_) {
    if (is_testing(level)) level.pins.try_emplace(isf, context_.model.sf(isf).reading);
  }
}

bool CavityPasses::can_enter(int isf) const {
  const int icav = context_.model.sf(isf).icav;
  return icav > 0 && depth() < kDeepestNesting &&
         std::ranges::find(nc_, icav, &NestedCavity::icav) == nc_.end();
}

// The marks for undoing are taken here, before the beam goes on, while lvl already counts the new
// level.
void CavityPasses::enter(int ir) {
  const int icav = context_.model.sf(context_.records.rs(ir).s2).icav;
  CavityData& cavity = context_.model.ca(icav);
  const bool repeats = cavity.mct > 0;
  alloc_nc(nc_, context_.messages) = {.icav = icav,
                                      .state = repeats ? Pass::first : Pass::last,
                                      .repeats = repeats,
                                      .branches = branches_.mark(),
                                      .waiting = waiting_.mark()};
  cavity.ib = context_.records.ib_;
  cavity.iseg = ir;
  cavity.lvl = depth();
  cavity.er = {};
}

void CavityPasses::launch(const Departure& departure, BeamPath& path) {
  NestedCavity& level = nc_.back();
  const RaySegment& entering = context_.records.rs(departure.segment.par);
  path.abcd.resize(depth());
  path.abcd.back() = {};
  if (level.repeats) path.restart_gouy();
  level.first = departure;
  // Copied after the resets above, so that each pass begins with a fresh matrix for this cavity.
  level.path = path;
  // Replaces a pin that record() may have set: the entering beam has already acted here, and a
  // pass starts behind that action.
  level.pins[entering.s2] = context_.model.sf(entering.s2).reading;
  level.injected = {entering.rd, departure.segment.ang};
}

std::optional<Closure> CavityPasses::close(int ir, const BeamPath& path) {
  const int icav = context_.model.sf(context_.records.rs(ir).s2).icav;
  // Cavities that are gone round just once may stay open.
  int inc = depth();
  while (inc > 0 && nc_(inc).icav != icav && !nc_(inc).repeats) --inc;
  // Without a first departure the beam has entered but not yet left the start surface, so there is
  // no pass to close.
  if (inc == 0 || nc_(inc).icav != icav || !nc_(inc).first) return std::nullopt;
  nc_.truncate(inc);

  NestedCavity& level = nc_.back();
  const Pass closed = level.state;
  if (closed == Pass::last) return leave(ir, path);
  // The state moves on before restart() runs, which therefore needs the closed pass as an
  // argument. Without test cycles, or in an auxiliary cavity, the first pass leads straight to the
  // last.
  if (closed == Pass::first && context_.model.ca(icav).nic > 0 && !is_auxiliary()) {
    level.state = Pass::second;
  } else {
    level.state = closed == Pass::second ? Pass::third : Pass::last;
  }
  return Closure{.icav = icav, .closed = closed};
}

Closure CavityPasses::leave(int ir, const BeamPath& path) {
  const NestedCavity& level = nc_.back();
  // Must be filled before the level is dropped below, as it reads the level and the state of the
  // outermost cavity, which may be this one.
  const Closure closure = {level.icav, Pass::last, !outermost_in_test_pass()};
  CavityData& cavity = context_.model.ca(level.icav);
  context_.records.rs(ir).a *= phase_factor(tuning_phase(cavity));
  if (closure.reported) {
    for (const Plane p : kPlanes) {
      cavity.gp[p] = wrapped(path.whole_gouy(p) - level.path.whole_gouy(p));
      cavity.dnu[p] = modulo(cavity.gp[p], kTwoPi) * cavity.fsr / kPi;
    }
  }
  nc_.truncate(depth() - 1);
  return closure;
}

Departure CavityPasses::restart(Pass closed, const Interaction& closing, BeamPath& path) {
  NestedCavity& level = nc_.back();
  // Measuring comes first, since it needs the path and the segments of the closed pass, which the
  // next steps take back.
  measure(closed, closing, path);

  undo_pass();
  path = level.path;

  if (level.state == Pass::last) return evaluate(closing);
  Departure departure = *level.first;
  if (level.state == Pass::second) {
    const RaySegment& entering = context_.records.rs(departure.segment.par);
    const Surface& surface = context_.model.sf(entering.s2);
    departure.start = surface.to_layout(point_at(surface, entering.rd + level.rays.step.rd));
  } else {
    departure.segment.ang += level.rays.step.ang;
  }
  return departure;
}

void CavityPasses::undo_pass() {
  const NestedCavity& level = nc_.back();
  for (const auto& [isf, reading] : level.pins) {
    Surface& surface = context_.model.sf(isf);
    surface.reading = reading;
    if (surface.icav == 0) continue;
    CavityData& met = context_.model.ca(surface.icav);
    // Segments numbered from the first one of the pass belong to it, so a cavity entered with one
    // of them counts as not met. One entered earlier keeps its record.
    if (met.iseg >= level.first->irn) met.iseg = met.lvl = 0;
  }
  branches_.rewind(level.branches);
  waiting_.rewind(level.waiting);
}

void CavityPasses::measure(Pass closed, const Interaction& closing, const BeamPath& path) {
  NestedCavity& level = nc_.back();
  const RaySegment& first = level.first->segment;
  // The offset comes from the parent segment, the direction from the one behind the surface. After
  // move_to_eigenray() that parent is the test ray, so the start is that of the current
  // repetition.
  const AxisRay start = {context_.records.rs(first.par).rd, first.ang};
  const AxisRay back = {context_.records.rs(closing.segment.par).rd, closing.segment.ang};
  if (closed == Pass::first) {
    const double length = std::max(path.opl - level.path.opl, kLeastRoundTrip);
    // If opl grows by 500 and unit_ is 0.001, the round trip is 0.5 m long and the range
    // 599,584,916 Hz.
    context_.model.ca(level.icav).fsr = kSpeedOfLight / (length * context_.settings.units.unit_);
    // A beam that has joined one from outside the cavity knows no way from its start.
    const bool has_way = std::ssize(path.abcd) >= depth();
    level.trip = {.aq = std::abs(first.a) > kNearlyZero ? closing.segment.a / first.a : 0.,
                  .abcd = has_way ? path.abcd[depth() - 1] : RayMatrices{},
                  .mismatch = back - start,
                  .offset = {}};
    level.rays.step = {kTestStep * first.w1.t, kTestStep * divergence(first)};
    level.rays.plain = back;
  } else if (closed == Pass::second) {
    level.rays.shifted = back;
  } else {
    level.rays.tilted = back;
    level.trip.offset = eigenray_offset(start, level.rays);
  }
}

/// Returns the start of the last pass, or of another first one.
Departure CavityPasses::evaluate(const Interaction& closing) {
  NestedCavity& level = nc_.back();
  const CavityReport report(level.icav, tables_, context_);
  CavityEvaluation evaluation(level.icav, level.trip, level.first->segment, closing, report,
                              context_);
  evaluation.find_resonance(!is_auxiliary());
  if (!is_auxiliary()) {
    // Asked before find_mode(), which has to know whether its results are final, and before ntc is
    // raised.
    const bool repeats = wants_repetition();
    evaluation.find_mode(level.injected, !repeats);
    if (repeats) {
      move_to_eigenray();
      // close() had already set the last pass. Going back to the first lets the next closure start
      // a new set of three.
      level.state = Pass::first;
      report.repetition(++level.ntc);
      return *level.first;
    }
  }
  return {level.first->irn, evaluation.circulating_beam(), level.first->start};
}

bool CavityPasses::wants_repetition() const {
  const NestedCavity& level = nc_.back();
  // With nic = 2 the test passes run once and are repeated while ntc is 0 and 1, three sets in
  // all. With nic = 0 they are never repeated.
  return level.ntc < std::min(context_.model.ca(level.icav).nic, kMostRepetitions) &&
         !level.trip.offset.degenerate();
}

/// The entering segment stays as it is. A copy that ends on the eigenray, the cavity's test ray,
/// becomes the parent of the first segment.
void CavityPasses::move_to_eigenray() {
  NestedCavity& level = nc_.back();
  Departure& first = *level.first;
  const AxisRay q = level.trip.offset.q;
  RaySegment test_ray = context_.records.rs(first.segment.par);
  const Surface& surface = context_.model.sf(test_ray.s2);
  end_on(test_ray, test_ray.s2, surface, point_at(surface, test_ray.rd - q.rd));

  // Negative numbers keep the test rays apart from the traced segments: cavity 1 uses -2, cavity 2
  // uses -3. A later repetition overwrites the same entry.
  first.segment.par = -(level.icav + 1);
  first.segment.ang -= q.ang;
  first.start = test_ray.end();
  alloc_rs(context_.records, context_.messages, first.segment.par) = test_ray;
}

bool CavityPasses::abandon() {
  int inc = depth();
  while (inc > 0 && !nc_(inc).repeats) --inc;
  if (inc == 0) return false;
  const int icav = nc_(inc).icav;
  // Also drops the cavities within it. in_test_pass() below then speaks of those that remain
  // around it.
  nc_.truncate(inc - 1);

  context_.messages.error("Light path of cavity " + i2c(icav) + " not closed!");
  CavityData& cavity = context_.model.ca(icav);
  cavity.dpos = cavity.dang = kLargest;
  // No light will leak out, so nothing need be split off for it or wait for it.
  ActionCursor(cavity.isf, context_).skip_split();
  if (const auto ipin = waiting_.first_at(cavity.isf)) waiting_.take(*ipin, in_test_pass());
  return true;
}

void CavityPasses::print_banner() const {
  // Indexed by the value of Pass, so the order must match that enumeration.
  static constexpr std::array kNames = {"First", "Second", "Third", "Last"};
  if (!must_close() || !in_test_pass()) return;
  const std::string name = kNames[static_cast<std::size_t>(nc_.back().state)];
  context_.messages.note(
      test_cycle_banner(is_auxiliary() ? name + " auxiliary" : name, nc_.back().icav));
}

}  // namespace beamlay
