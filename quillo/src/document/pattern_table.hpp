// The table of dash patterns, which the PostScript array PT mirrors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tessra/array.hpp"

namespace quillo {

struct State;

/// The PostScript definition of each pattern from index 0 on; a free entry is empty.
using PatternTable = tessra::Array<std::optional<std::string>>;

inline constexpr int default_pattern_count = 8;

/// Puts the patterns that every document starts with into their entries of `pt`.
void restore_default_patterns(PatternTable& pt);

/// Whether pattern `ip` is defined. If not, reports an error; for an index outside the table that
/// ends with `consequence`.
bool check_pattern(const State& state, int ip, std::string_view consequence);

}  // namespace quillo
