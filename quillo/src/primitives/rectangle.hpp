// Rectangles.
#pragma once

#include "quillo/primitives.hpp"

namespace quillo {

struct State;

/// The work of the public `ps_quad`, call chain included.
void ps_quad(State& state, int nf, const QuadOptions& options);

}  // namespace quillo
