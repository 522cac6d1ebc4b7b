// Numbers and outside texts in the forms that PostScript reads.
#pragma once

#include <string>
#include <string_view>

namespace quillo {

/// Whether `x` is finite and well within the range of PostScript's single-precision reals.
bool is_writable(double x);

/// `n` by a format code of Tessra; the default does not follow Tessra's stored code.
std::string i2c(int n, std::string_view fmt = "I");

/// An angle given in radians as the operand of a PostScript rotation or arc.
std::string degrees_text(double radians);

/// `text` ready to stand between the parentheses of a PostScript string and be shown as it is.
std::string escaped_string(std::string_view text);

/// `text` with blanks for its control characters, so that it cannot end a comment line.
std::string comment_text(std::string_view text);

/// `text` with every character that would end a PostScript name spelt as "#" and its hex code.
std::string name_text(std::string_view text);

}  // namespace quillo
