// The table of dash patterns, which the PostScript array PT mirrors.
#pragma once

#include <optional>
#include <string>

#include "document/messages.hpp"
#include "tessra/array.hpp"

namespace quillo {

/// The PostScript definition of each pattern from index 0 on; a free entry is empty.
using PatternTable = tessra::Array<std::optional<std::string>>;

inline constexpr int kDefaultPatternCount = 8;

/// Puts the patterns that every document starts with into their entries of `pt`.
void restore_default_patterns(PatternTable& pt);

/// Whether pattern `ip` is defined; if not, reports that it is ignored.
bool check_pattern(const PatternTable& pt, int ip, const Messages& messages);

}  // namespace quillo
