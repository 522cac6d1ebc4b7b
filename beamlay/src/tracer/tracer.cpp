/*
 * Checks that a beam can be traced, then traces it once or, with the thermal lens on, twice. A
 * silent run first fills the heated regions; the real run shares its ThermalLenses and HitSearch
 * and takes its segment numbers from the same start. `records.ir` links successive calls: it holds
 * the number at which the next trace starts, and 0 discards the earlier results.
 */
#include "tracer/tracer.hpp"

#include <vector>

#include "tracer/beam_loop.hpp"
#include "tracer/saved_segments.hpp"

namespace beamlay {
namespace {

/// Beyond this a refractive index is surely a mistake, and exports could not write it.
constexpr double kHighestIndex = 1e24;

void check_media(const Model& model, const Messages& messages) {
  const auto check_index = [&](int med, double least) {
    const double rix = model.om(med).rix;
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(least <= rix && rix < kHighestIndex)) {
      messages.fatal("Medium #" + i2c(med) + " undefined or illegal!");
    }
  };
  check_index(0, kNearlyZero);  // The outside may be thinner than what the others refer to.
  for (const int med : model.medu) {
    if (!model.om.contains(med)) {
      messages.fatal("No refractive index defined for medium #" + i2c(med) + " !");
    }
    check_index(med, 1.);
  }
}

/// A trace from segment 0 overwrites the earlier ones. Drops all that came of them.
void forget_earlier_traces(Model& model, TraceRecords& records) {
  records.in.truncate(0);
  records.sr.truncate(0);
  for (InputBeam& beam : model.bm) beam.seg = {};
  for (Component& component : model.cp) component.heat.clear();
  for (CavityData& cavity : model.ca) {
    // Only the fields copied here survive and the others return to their defaults, so a new field
    // that must outlast a trace has to be copied as well.
    CavityData untraced;
    untraced.isf = cavity.isf;
    untraced.dtu = cavity.dtu;
    untraced.mct = cavity.mct;
    untraced.nic = cavity.nic;
    cavity = untraced;
  }
}

/// Runs the beam without a word, and leaves action strings and waiting beams as they were.
void deposit_heat(ThermalLenses& lenses, HitSearch& search, const TraceContext& context) {
  std::vector<ActionState> readings;
  for (const Surface& surface : context.model.sf) readings.push_back(surface.reading);
  const tessra::Array<PendingInterference> waiting = context.records.in;

  // A copy, so the caller's filter stays as it is; it must outlive `run`, whose context refers to
  // it.
  Messages silence = context.messages;
  silence.set_filter("");
  const TraceContext silent = {context.model, context.records, context.settings, silence};
  TraceRun run(RunKind::silent, {}, lenses, silent);
  trace(run, search);

  context.records.in = waiting;
  auto reading = readings.begin();
  for (Surface& surface : context.model.sf) surface.reading = *reading++;
}

}  // namespace

bool can_trace(int ib, const Model& model, const Messages& messages) {
  if (model.ns() < 1 && model.nb() < 1) messages.fatal("No optical component data read in yet!");
  if (model.nb() < 1) {
    messages.warning("There is no initial beam!  BL_TRACE (and BL_BEAM) skipped.");
    return false;
  }
  if (ib < 1 || ib > model.nb()) {
    messages.error("There is no initial beam #" + i2c(ib) + "!");
    return false;
  }
  check_media(model, messages);
  return true;
}

void trace_beam(int ib, std::string_view surfs, TableDestination destination,
                const TraceContext& context) {
  Model& model = context.model;
  TraceRecords& records = context.records;
  if (records.ir == 0) forget_earlier_traces(model, records);
  for (CavityData& cavity : model.ca) cavity.lvl = 0;
  records.ib_ = ib;
  const int first_saved = records.sr.upper() + 1;
  request_saved_segments(surfs, context);

  HitSearch search(context, model.bm(ib));
  ThermalLenses lenses(model);
  // With `tlt_` 1 the heat is deposited but does not bend the beam; the real run focuses only at
  // 2.
  if (context.settings.tlt_ > 0) deposit_heat(lenses, search, context);
  TraceRun run(RunKind::real, destination, lenses, context);
  trace(run, search);

  // If `records.ir` was 6 and the run ended with `irn` 9, the beam owns segments 6 to 8 and the
  // next trace starts at 9. `seg` must be set before `ir` moves on.
  records.irn = run.irn - 1;
  model.bm(ib).seg = {records.ir, records.irn};
  records.ir = run.irn;
  records.rs.truncate(records.irn);
  report_missing_hits(first_saved, context);
}

}  // namespace beamlay
