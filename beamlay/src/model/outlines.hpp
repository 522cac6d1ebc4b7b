// The flat surfaces around the layout and around each drawing frame, at which beams leave them.
#pragma once

#include "model/model.hpp"

namespace beamlay {

/// Builds the four outline surfaces from index `ifs` up: for kLayoutOutline those that dump beams
/// just beyond the layout's extent, else those of the newest frame, which let them pass.
void dfos(Model& model, int ifs);

/// Tells the surfaces `i1` to `i2` which frames hold their apex, up to eight for each.
void set_fc(Model& model, int i1, int i2);

}  // namespace beamlay
