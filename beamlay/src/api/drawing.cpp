/*
 * Draws the traced beam and the surfaces into the current page's groups, through a scene built
 * from the shared state. A beam call takes one of three ways: it draws at once, starts a stepwise
 * series that the state keeps, or has that series write its next page.
 */
#include "beamlay/drawing.hpp"

#include <utility>

#include "api/state.hpp"
#include "drawing/beam_drawing.hpp"
#include "drawing/surface_drawing.hpp"
#include "tessra/call_stack.hpp"

namespace beamlay {
namespace {

Scene scene_of(const State& state) {
  return {state.model, state.trace, state.settings, state.messages};
}

// The open group is closed around the page and a new one opened afterwards, so that later drawing
// has a group to go into. Without a series nothing happens.
void continue_series(State& state, const BlBeamOptions& options) {
  if (!state.series) return;
  Groups& groups = state.document.groups;
  groups.close();
  state.series->write_page(beam_page(options), scene_of(state), state.document);
  groups.open();
}

}  // namespace

// Leaves the groups closed, even when there is no series; a caller that goes on drawing must open
// them again, as finish_pending_pages() does.
void finish_drawing(State& state) {
  state.document.groups.close();
  if (!state.series) return;
  const tessra::CallScope scope("BL_BEAM");
  state.series->finish(scene_of(state), state.document);
}

void finish_pending_pages(State& state) {
  if (!state.series || !state.series->pending()) return;
  finish_drawing(state);
  state.document.groups.open();
}

void bl_beam(const BlBeamOptions& options) {
  State& library = state();
  if (library.model.nfrm() < 1 || library.trace.ib_ == 0) return;
  const tessra::CallScope scope("BL_BEAM");
  if (options.cls <= kUnset) return continue_series(library, options);
  if (options.frm > library.model.nfrm()) {
    library.messages.error("A frame '" + i2c(options.frm) +
                           "' has not been set up yet!  Plot skipped.");
    return;
  }

  Groups& groups = library.document.groups;
  const Scene scene = scene_of(library);
  // With the groups closed no series starts, and a `cls` of 0 or more draws at once like a
  // negative one.
  const bool starts_series = options.cls >= 0 && groups.is_open();
  // The state holds one series, and the emplace() below would discard pages of an earlier one that
  // are still pending.
  if (starts_series) finish_pending_pages(library);
  BeamStyle style = beam_style(options, scene);
  if (starts_series) {
    library.series.emplace(std::move(style), options.cls, groups);
    return;
  }

  BeamPage page = beam_page(options);
  page.last = style.lrs;
  groups.next();
  draw_beam(style, page, scene, groups);
  style.steps.release();
}

void bl_surf(const BlSurfOptions& options) {
  State& library = state();
  if (library.model.nfrm() < 1) return;
  const tessra::CallScope scope("BL_SURF");
  draw_surfaces(options, library.model, library.settings, library.messages,
                library.document.groups);
}

}  // namespace beamlay
