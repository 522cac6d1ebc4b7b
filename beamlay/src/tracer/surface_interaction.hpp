#pragma once

#include <optional>

#include "tracer/beam_path.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// What a surface makes of an arriving segment.
struct Interaction {
  RaySegment segment;  ///< The outgoing one, still without length.
  Complex coef = 1.;   ///< The factor that the amplitude got.
  bool totally_reflected = false;
};

/// Executes `action` on segment `ir` at the surface where it ends, and takes `path` across that
/// surface. None when there is no outgoing beam, which has then been reported.
std::optional<Interaction> bparm(int ir, const Action& action, BeamPath& path,
                                 const TraceContext& context);

/// The direction of the normal of `surface` at the offset `rd` from its apex, in radians.
double normal_at(const Surface& surface, double rd);

}  // namespace beamlay
