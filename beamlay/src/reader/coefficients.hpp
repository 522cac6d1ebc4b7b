#pragma once

#include "model/surface.hpp"
#include "reader/level.hpp"
#include "reader/surface_line.hpp"

namespace beamlay {

/// Gives `surface`, which has its action string, the amplitudes that follow from the powers and
/// phases of `line` and the defaults. Keys with diffraction orders make it a grating instead.
void set_coefficients(Surface& surface, const SurfaceLine& line, const Level& level);

}  // namespace beamlay
