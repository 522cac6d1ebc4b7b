/*
 * Turns saved segments of a trace into initial beams of the model. For each label
 * `restart_segments` finds the latest segment saved under it, and `restart` adds a beam that goes
 * on from where that segment ends. A label without a match gives an error, and the remaining ones
 * are still handled.
 */
#include "reader/restart.hpp"

#include "model/allocators.hpp"
#include "reader/data_line.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

/// Of the segments saved under `label` the latest; null when there is none.
const SavedSegment* saved_as(std::string_view label, const TraceRecords& trace) {
  const SavedSegment* latest = nullptr;
  for (const SavedSegment& saved : trace.sr) {
    const bool matches = tessra::compare_padded(saved.name, label) == 0;
    // Segments 4, 9 and 7 under one label give 9. The bar starts at 0, so an entry whose `seg` is
    // not positive is never found.
    if (matches && saved.seg > (latest ? latest->seg : 0)) latest = &saved;
  }
  return latest;
}

void restart(const SavedSegment& saved, const RaySegment& segment, const Origin& origin,
             Model& model, const Messages& messages) {
  Surface& surface = model.sf(segment.s2);
  surface.reading.ipos = saved.ipos;
  // The beam is placed in the layout, so `origin` applies to the end point here and to the
  // direction below: 0.1 and 0.2 add up to 0.3.
  const Point start = origin.to_layout(segment.end());
  // The name lets the hit search find the surface that the beam starts on.
  alloc_bm(model, messages) = {.name = tessra::cut_to(" " + surface.label, 1 + kLabelLength),
                               .a = segment.a,
                               .med = std::max(model.cp(segment.cp).med, 0),
                               .seg = {},
                               .x = start.x,
                               .y = start.y,
                               .ag = origin.ag + segment.ang,
                               .c = segment.C2,
                               .w = segment.w2,
                               .z = {}};
}

}  // namespace

void restart_segments(std::string_view rsl, const Origin& origin, const TraceRecords& trace,
                      Model& model, const Messages& messages) {
  // With nothing saved at all, the labels are passed over without an error.
  if (trace.sr.empty()) return;
  for (const std::string_view item : tessra::split_words(rsl, ",")) {
    const std::string label(tessra::trim_right(without_leading(item, " \t\r\n")));
    if (label.empty()) continue;
    if (const SavedSegment* saved = saved_as(label, trace)) {
      messages.note("\\\\Restart ray segment " + i2c(saved->seg) + " saved as '" + label + "'");
      restart(*saved, trace.rs(saved->seg), origin, model, messages);
    } else {
      messages.error("No saved ray segment found with label '" + label + "'!");
    }
  }
}

}  // namespace beamlay
