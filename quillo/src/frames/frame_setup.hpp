// Setting up a frame.
#pragma once

#include "quillo/frames.hpp"

namespace quillo {

struct State;

/// The work of the public `ps_frame`, call chain included.
void ps_frame(State& state, int nf, double x1, double y1, double x2, double y2,
              const FrameOptions& options);

}  // namespace quillo
