#pragma once

#include <span>

#include "drawing/beam_piece.hpp"
#include "drawing/beam_style.hpp"

namespace beamlay {

/// Fills and outlines the contour of `piece` in `frames`. Where an edge misses a surface there is a
/// warning instead.
void draw_contour(const BeamPiece& piece, std::span<const int> frames, const BeamStyle& style,
                  const BeamPage& page, const Scene& scene);

}  // namespace beamlay
