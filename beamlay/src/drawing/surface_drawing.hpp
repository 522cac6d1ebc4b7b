#pragma once

#include "beamlay/drawing.hpp"
#include "drawing/groups.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"

namespace beamlay {

/// Draws the real surfaces, with their numbers and labels, into a new group.
void draw_surfaces(const BlSurfOptions& options, const Model& model, const Settings& settings,
                   const Messages& messages, Groups& groups);

}  // namespace beamlay
