#pragma once

#include <vector>

#include "reader/level.hpp"

namespace beamlay {

/// Makes the newest component, whose surfaces begin at `isf1`, enclose its medium, by adding flat
/// surfaces between free rims. Returns the surfaces of its outline in the order in which to draw
/// them; none for a single surface and, after a warning, when they form no single loop.
std::vector<int> coco(int isf1, const Level& level);

}  // namespace beamlay
