// Hits that are kept, so that a later read can start new beams from them.
#pragma once

#include <string_view>

#include "tracer/trace_context.hpp"

namespace beamlay {

/// Adds an entry for each of the labels in `surfs`, which commas separate.
void request_saved_segments(std::string_view surfs, const TraceContext& context);

/// Counts the hit of segment `ir` for every entry that names its surface. A beam restarted from it
/// goes on at position `ipos` of the action string.
void save_hit(int ir, int ipos, const TraceContext& context);

/// Tells which of the entries from number `first` on have not got the hit that they ask for.
void report_missing_hits(int first, const TraceContext& context);

}  // namespace beamlay
