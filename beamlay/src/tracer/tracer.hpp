#pragma once

#include <string_view>

#include "tracer/segment_tables.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// Whether initial beam `ib` can be traced; if not, a message tells why. A layout that is empty or
/// uses an undefined medium is fatal.
bool can_trace(int ib, const Model& model, const Messages& messages);

/// Traces initial beam `ib` into the records and saves the hits on the surfaces `surfs`.
void trace_beam(int ib, std::string_view surfs, TableDestination destination,
                const TraceContext& context);

}  // namespace beamlay
