#pragma once

#include "beamlay/frame.hpp"
#include "model/messages.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"

namespace beamlay {

/// Least distances along an axis, in page mm. They carry over from frame to frame.
struct TicDistances {
  double dtl = 25.;  ///< Between labels.
  double dtm = 5.;   ///< Between marks.
};

/// Draws the grid and the axes of frame `nf`, whose axes run from `begin` to `end`.
void draw_grid_and_axes(int nf, const LayoutFrame& frame, Point begin, Point end,
                        const BlFrameOptions& options, TicDistances tics, const Units& units,
                        const Messages& messages);

}  // namespace beamlay
