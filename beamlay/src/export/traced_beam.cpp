/*
 * Picks a checked range of ray segments of one initial beam and derives from the trace records the
 * lengths, angles, indices and amplitudes that an export needs. select() makes the checks on which
 * the queries rely. These read the referenced model and trace anew at each call, so both must
 * outlive the object.
 */
#include "export/traced_beam.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace beamlay {
namespace {

Complex of_order(const tessra::Array<Complex>& by_order, int order) {
  // An order without an entry has amplitude zero.
  return by_order.contains(order) ? by_order(order) : Complex();
}

}  // namespace

std::optional<TracedBeam> TracedBeam::select(const ExportSource& source, std::string_view routine,
                                             int ib, std::optional<int> frs,
                                             std::optional<int> lrs) {
  const auto refuse = [&](std::string reason) {
    source.messages.error(reason.append("  ").append(routine).append(" skipped."));
    return std::nullopt;
  };
  const int irn = source.trace.irn;
  if (irn < 1) return refuse("BL_TRACE must be called first!");
  if (ib < 1 || ib > source.model.nb()) return refuse("There is no initial beam " + i2c(ib) + " !");

  // The segments of an earlier layout outlive its surfaces, so a range alone is not enough.
  const SegmentRange traced = source.model.bm(ib).seg;
  SegmentRange range{frs.value_or(traced.first), lrs.value_or(traced.last)};
  if (std::min({traced.first, traced.last, range.first, range.last}) < 0) {
    return refuse("Initial beam " + i2c(ib) + " not yet traced!");
  }

  const std::string too_few = "There are only " + i2c(irn) + " ray segments!";
  if (range.first > irn) return refuse(too_few);
  if (range.last > irn) source.messages.warning(too_few);
  // With irn 10, a request for 0 to 12 warns and becomes 1 to 10.
  return TracedBeam(source, ib, {std::max(range.first, 1), std::min(range.last, irn)});
}

int TracedBeam::end_of_trace() const {
  // select() capped last() at irn, so the bounds are in order. With last() 8 and irn 20, a trace
  // ending at 12 gives 12, one ending at 5 gives 8.
  return std::clamp(model().bm(ib_).seg.last, last(), source_.trace.irn);
}

std::optional<Action> TracedBeam::next_action(int m) const {
  if (m >= source_.trace.irn || parent(m + 1) != m) return std::nullopt;
  return segment(m + 1).act;
}

int TracedBeam::cavity_entered(int m) const {
  const int icav = end_surface(m).icav;
  return icav > 0 && model().ca(icav).iseg == m && model().ca(icav).ib == ib_ ? icav : 0;
}

double TracedBeam::refractive_index(int m) const {
  const int icp = segment(m).cp;
  // The model's own start medium is that of the beam traced last, which may be another.
  return (icp == kStartMedium ? model().om(model().bm(ib_).med) : model().medium_in(icp)).rix;
}

double TracedBeam::length(int m) const {
  const Surface& surface = end_surface(m);
  const double carried_on = surface.has_action("v") ? surface.vp : 0.;
  // The start is the parent's end, not that of segment m - 1, since a split-off branch may begin
  // further back.
  return distance(segment(parent(m)).end(), segment(m).end()) + carried_on;
}

double TracedBeam::normal_offset(int m) const {
  // Rounding could push the product just past 1, where asin gives NaN.
  return std::asin(std::clamp(end_surface(m).c.t * segment(m).rd, -1., 1.));
}

double TracedBeam::incidence(int m) const {
  return segment(m).ang - end_surface(m).ag + normal_offset(m);
}

Coefficients TracedBeam::coefficients(int m, const Action& action) const {
  const Surface& surface = end_surface(m);
  if (surface.igr > 0) {
    // igr is the first of nai consecutive records, and rep counts from 1: with igr 5 and nai 3,
    // rep 2 picks record 6, rep 0 record 5 and rep 9 record 7.
    const Grating& grating = model().gd(surface.igr + std::clamp(action.rep, 1, surface.nai) - 1);
    return {of_order(grating.r, action.ord), of_order(grating.t, action.ord)};
  }
  if (segment(m).totally_reflected) return {1., 0.};
  return {surface.r, surface.t};
}

}  // namespace beamlay
