// Straight lines.
#pragma once

#include "quillo/primitives.hpp"

namespace quillo {

struct State;

/// The work of the public `ps_line`, call chain included.
void ps_line(State& state, int nf, const LineOptions& options);

}  // namespace quillo
