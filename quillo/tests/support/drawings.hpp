#pragma once

// Small documents for tests: one A4 portrait page without a label, in the file `drawing_file`.

#include <functional>
#include <string>

#include "support/ghostscript.hpp"

namespace support {

inline const std::string drawing_file = "drawing.ps";

/// The PostScript that `draw` adds to the page, with blanks for the line ends.
std::string drawn_by(const std::function<void()>& draw);

/// The box around what `draw` puts on the page.
Box ink_of(const std::function<void()>& draw);

}  // namespace support
