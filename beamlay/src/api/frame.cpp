/*
 * Opens a frame in two places: in the model, as a window with an outline that later drawing uses,
 * and on the page through the plot library. The scale is worked out and the window checked first,
 * so a rejected frame changes neither. The grid and axes come last, on top of the frame's area.
 */
#include "beamlay/frame.hpp"

#include "api/state.hpp"
#include "model/allocators.hpp"
#include "model/outlines.hpp"
#include "quillo/frames.hpp"
#include "tessra/call_stack.hpp"

namespace beamlay {
namespace {

constexpr double kMmPerMetre = 1000.;

// The window is stored with its corners sorted, and the direction of each axis survives only in
// the sign of `ux` and `uy`. From x = 10 to 0 at scale 2, the window runs from 0 to 10 and `ux` is
// -0.5.
LayoutFrame layout_frame(Point begin, Point end, double scale, const BlFrameOptions& options) {
  return {.window = {std::min(begin.x, end.x), std::min(begin.y, end.y), std::max(begin.x, end.x),
                     std::max(begin.y, end.y)},
          .ifill = options.fill.value_or(0),
          .iopt = options.clip,
          .ux = std::copysign(1 / scale, end.x - begin.x),
          .uy = std::copysign(1 / scale, end.y - begin.y),
          .scale = scale};
}

/// Adds `frame` with its outline, and moves the layout's outline out beyond it.
void add_frame(Model& model, const LayoutFrame& frame, const Messages& messages) {
  alloc_fr(model, messages) = frame;
  alloc_sf(model, messages, End::lower);
  dfos(model, model.nfos());
  // Both corners must widen the extent before the layout's outline is set again from it.
  model.extent.widen_to({frame.window.x1, frame.window.y1});
  model.extent.widen_to({frame.window.x2, frame.window.y2});
  dfos(model, kLayoutOutline);
}

}  // namespace

void bl_frame(double x1, double y1, double x2, double y2, const BlFrameOptions& options) {
  if (!state().settings.plot_) return;
  const tessra::CallScope scope("BL_FRAME");
  State& library = started_state();
  const Units& units = library.settings.units;

  // Page mm per length unit: a `scale` of 1 gives 1 for a layout in mm and 1000 for one in metres.
  const double scale = options.scale * units.unit_ * kMmPerMetre;
  // Written as a negated comparison so that a NaN scale fails too.
  if (!(scale >= kEpsilon)) library.messages.fatal("'scale' must be larger than 0.!  Aborted.");
  const double xlen = std::abs(x2 - x1) * scale;
  const double ylen = std::abs(y2 - y1) * scale;
  // Neither length can be negative, so an infinity cannot cancel out, and one test of the sum
  // finds an infinite or NaN value in either.
  if (!std::isfinite(xlen + ylen)) {
    library.messages.error("The window of a frame must be finite!  Ignored.");
    return;
  }

  const LayoutFrame frame = layout_frame({x1, y1}, {x2, y2}, scale, options);
  add_frame(library.model, frame, library.messages);
  const int nf = library.model.nfrm();
  if (options.ifr) *options.ifr = nf;
  library.tics = {options.dtl.value_or(library.tics.dtl), options.dtm.value_or(library.tics.dtm)};

  library.document.groups.open();
  // The corners go in unsorted, as the caller gave them, while the lengths on the page are
  // absolute values.
  quillo::ps_frame(nf, x1, y1, x2, y2,
                   {.xbl = options.xbl,
                    .ybl = options.ybl,
                    .xlen = xlen,
                    .ylen = ylen,
                    .clip = options.clip,
                    .fill = options.fill});
  draw_grid_and_axes(nf, frame, {x1, y1}, {x2, y2}, options, library.tics, units, library.messages);
}

}  // namespace beamlay
