#pragma once

#include <string_view>

#include "beamlay/input.hpp"

namespace support {

/// Reads component data from one text of several lines, as a character array.
void read_layout(std::string_view text, const beamlay::BlInputOptions& options = {});

}  // namespace support
