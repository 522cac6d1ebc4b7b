// Between the fields of a ray segment and the Gaussian beam of one of its planes.
#pragma once

#include <cmath>

#include "model/gaussian_beam.hpp"
#include "model/trace_records.hpp"

namespace beamlay {

inline BeamPlane beam_at_end(const RaySegment& segment, Plane p) {
  return {segment.w0[p], segment.z0[p], segment.z2[p], segment.w2[p], segment.C2[p]};
}

inline void set_beam_at_end(RaySegment& segment, Plane p, const BeamPlane& beam) {
  segment.w0[p] = beam.w0;
  segment.z0[p] = beam.z0;
  segment.z2[p] = beam.z;
  segment.w2[p] = beam.w;
  segment.C2[p] = beam.C;
}

/// Makes `segment` one without length yet: `beam` holds at both of its ends.
inline void start_beam(RaySegment& segment, Plane p, const BeamPlane& beam) {
  set_beam_at_end(segment, p, beam);
  segment.z1[p] = beam.z;
  segment.w1[p] = beam.w;
  segment.C1[p] = beam.C;
}

/// Lets `segment` end at the point `at` of `surface`, whose number is `isf`.
inline void end_on(RaySegment& segment, int isf, const Surface& surface, SurfacePoint at) {
  const Point end = surface.to_layout(at);
  segment.s2 = isf;
  segment.x2 = end.x;
  segment.y2 = end.y;
  segment.sag = at.u;
  segment.rd = at.v;
}

/// The tangential far-field angle, in radians.
inline double divergence(const RaySegment& segment) {
  return segment.w0.t / segment.z0.t;
}

/// Whether all that the next segment is made from is finite.
inline bool is_finite(const RaySegment& segment) {
  // Whatever is not finite spreads to the sum.
  double sum = segment.power() + segment.ang + segment.x2 + segment.y2;
  for (const Plane p : kPlanes) {
    sum += segment.w2[p] + segment.C2[p] + segment.z0[p] + segment.z2[p] / segment.z0[p];
  }
  return std::isfinite(sum);
}

}  // namespace beamlay
