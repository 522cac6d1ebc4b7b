#pragma once

#include "model/surface.hpp"
#include "reader/level.hpp"
#include "reader/surface_geometry.hpp"
#include "reader/surface_line.hpp"

namespace beamlay {

/// A component that is given by its focal length, while its second surface is being placed.
struct LensParts {
  Surface& primary;
  Surface& secondary;
  const SurfaceLine& first_line;
  const SurfaceLine& second_line;
  const Locator& loc1;  ///< Where the first line stands.
  Offset& offset;
};

/// Calculates the curvatures that are not given, centres and aligns the second surface, moves the
/// first when the position is that of a principal plane, and records and reports the lens.
void solve_lens(const LensParts& parts, const Level& level);

}  // namespace beamlay
