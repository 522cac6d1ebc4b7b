#include "tracer/propagation.hpp"

#include <cmath>

#include "tracer/segment_beam.hpp"
#include "tracer/surface_optics.hpp"

namespace beamlay {
namespace {

void travel(RaySegment& segment, double d, BeamPath& path) {
  for (const Plane p : kPlanes) {
    const BeamPlane before = beam_at_end(segment, p);
    const BeamPlane after = propagated(before, d);
    set_beam_at_end(segment, p, after);
    path.gouy2[p] += gouy_phase(after.z, after.z0) - gouy_phase(before.z, before.z0);
  }
  path.pass_through({.t = {.B = d}, .s = {.B = d}});
}

/// Returns the absorbed power.
double absorb(RaySegment& segment, double optical_depth) {
  const double pabs = -segment.power() * std::expm1(-optical_depth);
  segment.a *= std::exp(-optical_depth / 2);
  return pabs;
}

/// The refractive power 2 `strength` / <w²> of heat along the last stretch `d` of `segment`, where
/// <w²> = w0² (1 + (z1 z2 + z1² + z2²) / (3 z0²)).
PerPlane heat_lens(const RaySegment& segment, double d, double strength) {
  PerPlane dc;
  for (const Plane p : kPlanes) {
    const double z2 = segment.z2[p];
    const double z1 = z2 - d;
    const double spread = 1 + (z1 * z2 + z1 * z1 + z2 * z2) / (3 * squared(segment.z0[p]));
    dc[p] = 2 * strength / (squared(segment.w0[p]) * spread);
  }
  return dc;
}

/// A thin lens of refractive power `dc` at the end of `segment`. Returns the optical path it adds.
double focus(RaySegment& segment, PerPlane dc, BeamPath& path, const TraceContext& context) {
  const double n = context.rix(segment);
  const RayMatrices lens = {.t = {.C = -dc.t / n}, .s = {.C = -dc.s / n}};
  for (const Plane p : kPlanes) {
    set_beam_at_end(segment, p,
                    transformed(beam_at_end(segment, p), lens[p], context.knh(segment)));
  }
  path.pass_through(lens);
  return squared(segment.w2.t) * dc.t / 2;
}

}  // namespace

StepResult aprod(int ir, RaySegment& segment, double d, BeamPath& path, const HeatRule& rule,
                 ThermalLenses& lenses, const TraceContext& context) {
  const Medium& medium = context.model.medium_in(segment.cp);
  StepResult step{.opp = medium.rix * d};
  travel(segment, d, path);
  if (medium.abs != 0) step.pabs = absorb(segment, medium.abs * d);
  if (medium.abs > 0) {
    if (rule.deposits) {
      lenses.deposit(ir, segment, context.records.rs(segment.par).end(),
                     heat_lens(segment, d, medium.tlc * step.pabs / rule.buildup));
    }
    const PerPlane dc = lenses.dc(ir, segment);
    step.dc = {dc.t * rule.buildup, dc.s * rule.buildup};
    if (rule.focuses) step.opp += focus(segment, step.dc, path, context);
  }
  path.opl += step.opp;
  return step;
}

}  // namespace beamlay
