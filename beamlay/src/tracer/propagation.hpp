#pragma once

#include "tracer/beam_path.hpp"
#include "tracer/thermal_lenses.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// What a step does about the thermal lens of an absorbing medium.
struct HeatRule {
  bool deposits = false;  ///< It leaves its heat in the component.
  bool focuses = false;   ///< The lens acts on the beam at its end.
  /// The power build-up of the cavity around it. Heat is kept without this factor, so that the lens
  /// follows the build-up as the lens changes it.
  double buildup = 1.;
};

/// What the tables show of a step.
struct StepResult {
  double opp = 0.;   ///< Optical path.
  double pabs = 0.;  ///< Absorbed power.
  PerPlane dc{};     ///< Refractive power of the thermal lens.
};

/// Carries the beam at the end of `segment`, whose number is `ir`, on by the distance `d` through
/// its medium, and `path` with it. The segment's end point stays.
StepResult aprod(int ir, RaySegment& segment, double d, BeamPath& path, const HeatRule& rule,
                 ThermalLenses& lenses, const TraceContext& context);

}  // namespace beamlay
