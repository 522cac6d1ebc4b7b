#pragma once

#include <optional>

#include "tracer/branches.hpp"
#include "tracer/cavity_passes.hpp"
#include "tracer/propagation.hpp"
#include "tracer/segment_tables.hpp"
#include "tracer/trace_limits.hpp"
#include "tracer/waiting_beams.hpp"

namespace beamlay {

/// With the thermal lens on, a beam is traced twice. The silent run only deposits the heat.
enum class RunKind { silent, real };

/// What one run over an initial beam carries from surface to surface.
struct TraceRun {
  /// Light that left a cavity where no beam waited for it.
  struct Leak {
    int ir = 0;
    int icav = 0;
  };

  /// Begins the tables for the beam `ib_` of the records.
  TraceRun(RunKind run_kind, TableDestination destination, ThermalLenses& thermal_lenses,
           const TraceContext& trace_context);
  TraceRun(const TraceRun&) = delete;
  TraceRun& operator=(const TraceRun&) = delete;

  /// Carries `segment`, whose number is `ir`, on by `d`. The thermal lens can act only `at_hit`,
  /// once for each segment. False, after a message, when its numbers are no longer finite.
  bool propagate(int ir, RaySegment& segment, double d, bool at_hit);
  /// False after the message for a segment that cannot be traced on.
  bool check_finite(const RaySegment& segment) const;

  RunKind kind;
  const TraceContext& context;
  ThermalLenses& lenses;
  SegmentTables tables;
  Branches branches;
  WaitingBeams waiting;
  CavityPasses cavities;
  TraceLimits limits;

  int irn;                   ///< The number of the next segment.
  BeamPath path;             ///< Of the beam being traced.
  StepResult step;           ///< Its latest step.
  double dpath = 0.;         ///< Its optical path since the last real surface.
  bool iprt = false;         ///< Rows and reports were due at the latest visit.
  std::optional<Leak> leak;  ///< The latest.
};

}  // namespace beamlay
