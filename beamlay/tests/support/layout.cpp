/*
 * Turns each line of the text into one row of the array for `bl_input`.
 */
#include "support/layout.hpp"

#include "support/files_and_terminal.hpp"

namespace support {

void read_layout(std::string_view text, const beamlay::BlInputOptions& options) {
  beamlay::bl_input(beamlay::CharArray(lines_of(text)), options);
}

}  // namespace support
