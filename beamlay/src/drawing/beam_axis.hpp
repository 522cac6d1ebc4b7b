#pragma once

#include <span>

#include "drawing/beam_piece.hpp"
#include "drawing/beam_style.hpp"

namespace beamlay {

/// Draws the axis of `piece` with its waist markers and its number into `frames`.
void draw_axis(const BeamPiece& piece, std::span<const int> frames, const BeamStyle& style,
               const BeamPage& page, const Scene& scene);

}  // namespace beamlay
