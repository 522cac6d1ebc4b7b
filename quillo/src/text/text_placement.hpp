// Putting a text on the page: position, alignment, box and stored point.
#pragma once

#include <string_view>

#include "quillo/text.hpp"

namespace quillo {

struct State;

/// The work of the public `ps_text`, call chain included.
void ps_text(State& state, int nf, std::string_view text, const TextOptions& options);

}  // namespace quillo
