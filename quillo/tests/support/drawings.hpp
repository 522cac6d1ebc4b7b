#pragma once

// Small documents for tests: one A4 portrait page without a label, in the file `drawing_file`.

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "support/ghostscript.hpp"

namespace support {

inline const std::string drawing_file = "drawing.ps";

/// The PostScript that `draw` adds to the page, with blanks for the line ends.
std::string drawn_by(const std::function<void()>& draw);

/// The box around what `draw` puts on the page. The document must run cleanly.
Box ink_of(const std::function<void()>& draw);

/// The page with what `draw` puts on it. The document must run cleanly.
Picture picture_of(const std::function<void()>& draw);

/// Matches a box whose sides lie within `tolerance` millimetres of those of `expected`.
testing::Matcher<Box> is_box(const Box& expected, double tolerance = 0.1);

}  // namespace support
