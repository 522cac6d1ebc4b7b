/*
 * Sets up one run and carries its segments on step by step: each step gets a fresh heat rule, adds
 * to the optical path and ends with a check that the numbers are finite.
 */
#include "tracer/trace_run.hpp"

#include "tracer/segment_beam.hpp"

namespace beamlay {
namespace {

/// The setting `tlt_` with which thermal lenses act on the beam.
constexpr int kLensApplied = 2;

}  // namespace

// Members are built in the order of their declaration: `context` must come before `tables`, and
// `branches`, `waiting` and `tables` before `cavities`, which takes them.
TraceRun::TraceRun(RunKind run_kind, TableDestination destination, ThermalLenses& thermal_lenses,
                   const TraceContext& trace_context)
    : kind(run_kind),
      context(trace_context),
      lenses(thermal_lenses),
      tables(context.records.ib_, destination, context.model, context.records, context.settings,
             context.messages),
      branches(context),
      waiting(context),
      cavities(branches, waiting, tables, context),
      irn(context.records.ir) {}

bool TraceRun::propagate(int ir, RaySegment& segment, double d, bool at_hit) {
  // No step both deposits and focuses, since the two need different run kinds.
  const HeatRule rule = {
      .deposits = kind == RunKind::silent && !cavities.in_test_pass(),
      .focuses = kind == RunKind::real && at_hit && context.settings.tlt_ == kLensApplied,
      .buildup = cavities.buildup()};
  step = aprod(ir, segment, d, path, rule, lenses, context);
  dpath += step.opp;
  return check_finite(segment);
}

bool TraceRun::check_finite(const RaySegment& segment) const {
  if (is_finite(segment)) return true;
  context.report_stop("The beam's parameters are not finite", segment.s2);
  return false;
}

}  // namespace beamlay
