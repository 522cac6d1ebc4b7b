#pragma once

#include "reader/data_line.hpp"
#include "reader/level.hpp"

namespace beamlay {

/// Applies the keys of a line of type x, one after the other.
void read_settings_line(const DataLine& line, Level& level);

}  // namespace beamlay
