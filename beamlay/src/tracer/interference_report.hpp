#pragma once

#include "tracer/trace_context.hpp"

namespace beamlay {

/// One of two beams that interfere.
struct InterferingBeam {
  const RaySegment& outgoing;  ///< What the surface has made of it, before the sum.
  const Action& action;
};

/// Tells how well two beams agree in phase, power, position, direction and shape.
void report_interference(const InterferingBeam& arriving, const InterferingBeam& waiting,
                         const TraceContext& context);

}  // namespace beamlay
