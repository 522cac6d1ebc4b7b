/*
 * Compares two beams that leave the same surface and puts the result out as notes. The incoming
 * parents supply segment numbers, surface and offset; the outgoing segments supply phase, power,
 * angle and the beam shape at their start.
 */
#include "tracer/interference_report.hpp"

#include <algorithm>

#include "tracer/report_numbers.hpp"
#include "tracer/table_fields.hpp"

namespace beamlay {

void report_interference(const InterferingBeam& arriving, const InterferingBeam& waiting,
                         const TraceContext& context) {
  const Messages& messages = context.messages;
  const RaySegment& a = arriving.outgoing;
  const RaySegment& w = waiting.outgoing;
  // Stands before the check for notes, so this error comes out even when notes are off.
  if (a.power() + w.power() < kNearlyZero) messages.error("Both interfering beams have no power!");
  if (!context.prints_notes()) return;

  const RaySegment& a_incoming = context.records.rs(a.par);
  const RaySegment& w_incoming = context.records.rs(w.par);
  const bool on_grating = context.model.sf(a_incoming.s2).igr > 0;
  const double c2r = context.settings.units.c2r;
  messages.note(
      "*** Interference of ray segment " + i2c(a.par) + action_label(arriving.action, on_grating) +
      " with " + i2c(w.par) + action_label(waiting.action, on_grating) + " at surface " +
      i2c(a_incoming.s2) +
      ".  Phase difference: " + tessra::r2c((std::arg(a.a) - std::arg(w.a)) / c2r, "E0.4e+"));

  const ReportNumbers number(context.settings, "E-1.");
  // Larger over smaller makes the deviation independent of which beam waited: powers 3 and 2 give
  // 0.5, equal ones about 0. The small term below keeps the quotient finite when one beam has no
  // power.
  const double stronger = std::max(a.power(), w.power());
  const double weaker = std::min(a.power(), w.power());
  messages.note("*** Deviations:  Rel. power =" + number(stronger / (weaker + kNearlyZero) - 1) +
                ",  Position  =" + number(w_incoming.rd - a_incoming.rd) +
                ",  Angle =" + number(wrapped(a.ang - w.ang) / c2r));
  for (const Plane p : kPlanes) {
    messages.note((p == Plane::tangential ? "***    Tang. plane:  Radius ="
                                          : "***    Sagi. plane:  Radius =") +
                  number(a.w1[p] - w.w1[p]) + ",  Curvature =" + number(a.C1[p] - w.C1[p]));
  }
}

}  // namespace beamlay
