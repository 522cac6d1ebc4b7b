/*
 * Traces one beam and adds its segments and split beams to the totals. Pending pages are written
 * first, while the records still hold what they show. The totals are taken right after tracing,
 * from the range and records it has just filled.
 */
#include "beamlay/trace.hpp"

#include <algorithm>

#include "api/state.hpp"
#include "tessra/call_stack.hpp"
#include "tracer/tracer.hpp"

namespace beamlay {
namespace {

void add_to_totals(Totals& totals, SegmentRange traced, const TraceRecords& records) {
  // Segments 5 to 9 add 9 - 4 = 5. The lower bound of 0 makes an empty range of 0 to 0 add nothing
  // instead of 1.
  totals.rstot += traced.last - std::max(traced.first - 1, 0);
  totals.sbtot += records.sb.upper();
}

void flush_output(const TableDestination& destination) {
  if (destination.iwu) tessra::flush_unit(*destination.iwu);
  tessra::flush_unit(tessra::message_units().u_norm);
  tessra::flush_unit(tessra::message_units().u_werm);
}

}  // namespace

void bl_trace(const BlTraceOptions& options) {
  State& library = state();
  finish_pending_pages(library);
  const tessra::CallScope scope("BL_TRACE");
  if (!can_trace(options.ib, library.model, library.messages)) {
    // Leaves no beam chosen, so that an earlier one is not taken for the one that failed.
    library.trace.ib_ = 0;
    return;
  }
  const TableDestination destination = open_write_table(options.file, options.data, *library.bl_out,
                                                        library.settings, library.messages);
  trace_beam(options.ib, options.surfs, destination,
             {library.model, library.trace, library.settings, library.messages});
  add_to_totals(library.totals, library.model.bm(options.ib).seg, library.trace);
  flush_output(destination);
}

}  // namespace beamlay
