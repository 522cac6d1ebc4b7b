#pragma once

#include "reader/data_line.hpp"
#include "reader/level.hpp"

namespace beamlay {

/// Adds the initial beam of a line of type b, unless it is reported as unusable.
void read_beam_line(const DataLine& line, const Level& level);

}  // namespace beamlay
