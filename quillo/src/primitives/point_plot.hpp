// Curves and symbols through a set of points.
#pragma once

#include "quillo/point_plot.hpp"

namespace quillo {

struct State;

/// The work of the public `ps_plot`, call chain included.
void ps_plot(State& state, int nf, int n, const PlotOptions& options);

}  // namespace quillo
