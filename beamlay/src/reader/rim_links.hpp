// How the surfaces of a component join into one outline. Surfaces are counted from 0.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/surface.hpp"

namespace beamlay {

/// Between edge point 2 of surface `a` and edge point 1 of surface `b`.
struct Gap {
  std::size_t a = 0;
  std::size_t b = 0;
};

struct RimLinks {
  /// The gaps to be closed, narrowest first. They are counted on behind the surfaces.
  std::vector<Gap> gaps;
  /// All surfaces and gaps from the first surface on, each with its edge point 2 at edge point 1 of
  /// the one before. Empty when they do not form a single loop.
  std::vector<std::size_t> loop;
};

/// Joins the rims that touch, and then again and again the closest two that are still free. Gives
/// up, with neither gaps nor loop, on several hundred gaps, for which that would take too long.
RimLinks link_rims(std::span<const Surface> surfaces);

}  // namespace beamlay
