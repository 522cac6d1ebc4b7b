// The 35 standard PostScript fonts, numbered from 1 as in the prolog's array FT.
#pragma once

#include <string_view>

#include "document/messages.hpp"

namespace quillo {

/// Number of fonts.
inline constexpr int nopf = 35;
inline constexpr int kHelvetica = 9;
/// This font and the one after it hold symbols and keep their own encoding.
inline constexpr int kSymbolFont = 34;

/// The font with the short name `name`, in any case. Failing that, the first of the fonts whose
/// short name holds `name` furthest to the right; failing that too, font 1.
int font_by_name(std::string_view name);

/// Fonts are selected at this many times their nominal size, so that a font size is the height of
/// a line rather than the em of the font.
inline constexpr double kEmPerFontSize = 1.2;

/// The advance width of `character` of a number (a digit, "." or "-") in font `fi`, in font sizes.
/// Other characters count as digits.
double numeral_width(int fi, char character);

/// How far the ink of a number in font `fi` may reach beyond the advance widths of its characters,
/// before its begin and after its end, in font sizes.
struct NumeralOverhang {
  double before = 0., after = 0.;
};
NumeralOverhang numeral_overhang(int fi);

/// Whether there is a font `fi`; reports an error if not.
bool check_font_index(int fi, const Messages& messages);

}  // namespace quillo
