#pragma once

#include "tracer/hit_search.hpp"
#include "tracer/trace_run.hpp"

namespace beamlay {

/// Follows the initial beam `ib_` of the records and all its branches. Its segments take the
/// numbers from the records' `ir` up to the one before the run's `irn`.
void trace(TraceRun& run, HitSearch& search);

}  // namespace beamlay
