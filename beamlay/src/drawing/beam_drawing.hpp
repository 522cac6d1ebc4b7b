#pragma once

#include "drawing/beam_style.hpp"
#include "drawing/groups.hpp"

namespace beamlay {

/// Draws the segments from `style.frs` to `page.last` in a graphic state of their own.
void draw_beam(const BeamStyle& style, const BeamPage& page, const Scene& scene, Groups& groups);

}  // namespace beamlay
