// Growth of the record arrays. A new record holds its defaults, and references to the older ones do
// not survive. A lack of memory is a fatal message that names the array.
#pragma once

#include <string_view>

#include "model/messages.hpp"
#include "model/model.hpp"
#include "model/trace_records.hpp"
#include "tessra/array.hpp"

namespace beamlay {

/// Widens `array` until it has a record `i`, and returns that. `failure` is the fatal message.
template <class T>
T& grow_to(tessra::Array<T>& array, int i, const Messages& messages, std::string_view failure) {
  if (!array.contains(i) &&
      !array.try_set_bounds(std::min(array.lower(), i), std::max(array.upper(), i))) {
    messages.fatal(failure);
  }
  return array(i);
}

/// Adds a record behind the last and returns it.
template <class T>
T& grow_by_one(tessra::Array<T>& array, const Messages& messages, std::string_view failure) {
  return grow_to(array, array.upper() + 1, messages, failure);
}

/// Which end of the surface array grows: by one real surface, or by the four of a frame's outline.
enum class End { upper, lower };

/// Returns the new surface, or the lowest of the four.
inline Surface& alloc_sf(Model& model, const Messages& messages, End end = End::upper) {
  return grow_to(model.sf, end == End::upper ? model.sf.upper() + 1 : model.sf.lower() - 4,
                 messages, "(Re)allocation of space for surface buffer failed!");
}

inline Component& alloc_cp(Model& model, const Messages& messages) {
  return grow_by_one(model.cp, messages, "(Re)allocation of space for components buffer failed!");
}

/// Makes sure that there is a medium `n`.
inline Medium& alloc_om(Model& model, const Messages& messages, int n) {
  return grow_to(model.om, n, messages, "(Re)allocation of space for optical media failed!");
}

inline InputBeam& alloc_bm(Model& model, const Messages& messages) {
  return grow_by_one(model.bm, messages, "(Re)allocation of space for input-beam buffer failed!");
}

inline LayoutFrame& alloc_fr(Model& model, const Messages& messages) {
  return grow_by_one(model.fr, messages, "(Re)allocation of space for frame buffer failed!");
}

inline Lens& alloc_ls(tessra::Array<Lens>& ls, const Messages& messages) {
  return grow_by_one(ls, messages, "(Re)allocation of space for lens buffer failed!");
}

inline CavityData& alloc_ca(Model& model, const Messages& messages) {
  return grow_by_one(model.ca, messages, "(Re)allocation of space for cavity buffer failed!");
}

inline Grating& alloc_gd(Model& model, const Messages& messages) {
  return grow_by_one(model.gd, messages, "(Re)allocation of space for grating data failed!");
}

/// Makes sure that there is a segment `i`, which may be negative.
inline RaySegment& alloc_rs(TraceRecords& records, const Messages& messages, int i) {
  return grow_to(records.rs, i, messages, "(Re)allocation of space for ray-segment buffer failed!");
}

inline SplitBeam& alloc_sb(TraceRecords& records, const Messages& messages) {
  return grow_by_one(records.sb, messages,
                     "(Re)allocation of space for split beams buffer failed!");
}

inline PendingInterference& alloc_in(TraceRecords& records, const Messages& messages) {
  return grow_by_one(records.in, messages,
                     "(Re)allocation of space for pending interference buffer failed!");
}

inline SavedSegment& alloc_sr(TraceRecords& records, const Messages& messages) {
  return grow_by_one(records.sr, messages,
                     "(Re)allocation of space for saved ray segments failed!");
}

}  // namespace beamlay
