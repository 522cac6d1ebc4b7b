#pragma once

#include <string_view>

#include "model/model.hpp"
#include "model/trace_records.hpp"
#include "reader/origin.hpp"

namespace beamlay {

/// Makes an initial beam of the segment saved under each of the comma-separated labels `rsl`. Its
/// end point and direction are taken as relative to `origin`.
void restart_segments(std::string_view rsl, const Origin& origin, const TraceRecords& trace,
                      Model& model, const Messages& messages);

}  // namespace beamlay
