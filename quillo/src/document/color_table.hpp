// The colour table, which the PostScript array CT mirrors.
#pragma once

#include <optional>

#include "quillo/colors.hpp"
#include "tessra/array.hpp"

namespace quillo {

struct State;

/// The colours from index 0 on; a free entry is empty.
using ColorTable = tessra::Array<std::optional<Rgb>>;

inline constexpr int kDefaultColorCount = 16;

ColorTable default_colors();

/// The work of the public `set_color`, call chain included.
int set_color(State& state, const ColorOptions& options);

}  // namespace quillo
