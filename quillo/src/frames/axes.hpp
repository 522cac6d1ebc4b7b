// From axis letters to the axes that they name.
#pragma once

#include "quillo/axes.hpp"

namespace quillo {

struct State;

/// The work of the public `ps_axis`, call chain included.
void ps_axis(State& state, const AxisOptions& options);

}  // namespace quillo
