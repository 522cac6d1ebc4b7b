/*
 * Closes a page, drops its layout or stops the library, and keeps the totals for the statistics.
 * The mode decides how far bl_exit goes: above 1 it only finishes the drawing, 1 also counts and
 * closes the layout, 0 stops the library as well, and a negative mode stops it without counting.
 * bl_reset rewinds the model, and above mode 1 it drops the layout first.
 */
#include <algorithm>
#include <string>

#include "api/state.hpp"
#include "beamlay/life_cycle.hpp"
#include "tessra/call_stack.hpp"

namespace beamlay {
namespace {

void add_to_totals(Totals& totals, const Model& model) {
  totals.cptot += model.noc();
  totals.sftot += model.ns();
  totals.catot += model.mnca();
  totals.bmtot += model.nb();
}

void print_statistics(const Totals& totals, const Messages& messages) {
  messages.note("\\\\Beamlay statistics:");
  messages.note("  Number of optical components:  " + std::to_string(totals.cptot));
  messages.note("  Number of optical surfaces:  " + std::to_string(totals.sftot));
  messages.note("  Number of optical cavities:  " + std::to_string(totals.catot));
  messages.note("  Number of input beams:  " + std::to_string(totals.bmtot));
  messages.note("  Number of ray segments:  " + std::to_string(totals.rstot));
  messages.note("  Number of beams split off:  " + std::to_string(totals.sbtot) + "\\\\");
}

void warn_of_waiting_beams(const TraceRecords& trace, const Messages& messages) {
  const auto waiting =
      std::ranges::count_if(trace.in, [](const auto& beam) { return beam.isf != 0; });
  if (waiting == 0) return;
  messages.warning("There is(are) still (at least) " + std::to_string(waiting) +
                   " pending interference(s)!");
}

// Settings, messages, tic distances, reader memory and the table unit stay for a later start. The
// totals also stay, until the next bl_init clears them.
void stop_library(State& state) {
  state.started = false;
  close_document(state.document);
  state.model = {};
  state.trace = {};
  state.bound = {};
  state.series.reset();
  tessra::saft({.reset = true});
}

}  // namespace

void forget_layout(State& state) {
  // The order matters: pending pages still need the segments, and the totals need the model,
  // before both are emptied below.
  finish_pending_pages(state);
  add_to_totals(state.totals, state.model);
  state.model.forget_layout();
  state.trace.forget_layout();
  state.series.reset();
}

void bl_reset(int mode) {
  const tessra::CallScope scope("BL_RESET");
  State& library = started_state();
  if (mode > 1) forget_layout(library);
  library.model.rewind();
  library.trace.ir = 0;
}

void bl_exit(int mode) {
  State& library = state();
  // Makes a second exit do nothing, and likewise a fatal message that arrives through exitsr()
  // before bl_init.
  if (!library.started) return;
  finish_drawing(library);
  if (mode > 1) {
    // finish_drawing has closed the open group, so a new one is opened for drawing to go on.
    if (library.settings.plot_) library.document.groups.open();
    return;
  }

  warn_of_waiting_beams(library.trace, library.messages);
  if (mode >= 0) {
    add_to_totals(library.totals, library.model);
    // Tells the next bl_input to drop this layout instead of adding to it.
    library.model.closed = true;
    if (library.settings.reports.pstat_) print_statistics(library.totals, library.messages);
  }
  if (mode <= 0) stop_library(library);
}

void exitsr() {
  bl_exit(-1);
}

}  // namespace beamlay
