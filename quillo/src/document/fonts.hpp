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

/// Whether there is a font `fi`; reports an error if not.
bool check_font_index(int fi, const Messages& messages);

}  // namespace quillo
