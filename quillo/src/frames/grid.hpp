// Grid lines across a frame.
#pragma once

#include "quillo/axes.hpp"

namespace quillo {

struct State;

/// The work of the public `ps_grid`, call chain included.
void ps_grid(State& state, int nf, const GridOptions& options);

}  // namespace quillo
