/*
 * Writes the Fortran statements for one meeting of the beam with a surface: a `su_surf` call with
 * its shape, coefficients and indices, then an `fx_transmit` or `fx_reflect` call on the field.
 * Both get the same side letter, which depends on whether the incoming segment runs inside the
 * surface's own component.
 */
#include "export/fresnix_surface.hpp"

#include <cmath>
#include <initializer_list>

namespace beamlay {
namespace {

constexpr double kDefaultLargestTilt = 0.01;  // Radians.
constexpr double kNegligibleAngle = 1e-9;     // Radians.

/// The side from which a surface is met, and the refractive indices before and behind its front.
struct Sides {
  char letter;
  double n1;
  double n2;
};

Sides sides_of(const TracedBeam& beam, const SurfaceHit& hit) {
  const int icp = beam.end_surface(hit.incoming).icp;
  const double n = beam.refractive_index(hit.incoming);
  if (beam.segment(hit.incoming).cp == icp) return {'b', beam.refractive_index(hit.outgoing), n};
  // A component without volume gets the index of the incoming beam on both sides.
  return {'f', n, beam.model().cp(icp).has_volume() ? beam.model().medium_in(icp).rix : n};
}

/// The misalignment against the nearest multiple of 90 degrees, so that a surface and its mirror
/// image get opposite tilts; 0 when it is so large as to be meant.
double tilt_of(const TracedBeam& beam, int m, const BlFxOptions& options) {
  const double offset = beam.normal_offset(m);
  const double angle = beam.segment(m).ang - beam.end_surface(m).ag;
  // `remainder` measures from the nearest quarter turn and keeps the sign. So 90.3 degrees leaves
  // 0.3 (0.0052 rad), which is within the default limit, while 91 leaves 1 (0.0175 rad), which is
  // returned as 0.
  const double tilt =
      std::remainder(std::abs(offset) > kNegligibleAngle ? angle + offset : angle, kPi / 2);
  const double most =
      options.tmax ? *options.tmax * beam.settings().units.c2r : kDefaultLargestTilt;
  return std::abs(tilt) > most ? 0. : tilt;
}

std::string number_list(std::initializer_list<double> numbers) {
  std::string list;
  for (const double x : numbers) list.append(list.empty() ? "" : ",").append(fresnix_number(x));
  return list;
}

}  // namespace

std::string sflab(const TracedBeam& beam, int m) {
  const std::string& label = beam.end_surface(m).label;
  // A label of a single character counts as none.
  return label.size() > 1 ? label : "sf" + i2c(beam.segment(m).s2);
}

void rt_surf(FresnixText& text, const TracedBeam& beam, const BlFxOptions& options,
             const std::string& field, const SurfaceHit& hit) {
  const int m = hit.incoming;
  const Surface& surface = beam.end_surface(m);
  const std::string label = sflab(beam, m);
  const Sides sides = sides_of(beam, hit);
  const auto [r, t] = beam.coefficients(m, hit.action);
  const double curvature = (surface.c.t + surface.c.s) / 2;
  // Half the difference of the two curvatures: 0.5 for `t` and 0.3 for `s` give a mean of 0.4 and
  // 0.1 here.
  const double astigmatism = curvature - surface.c.s;

  // `norm` is the squared magnitude, so an amplitude of 0.6 is written as 0.36. The '&' continues
  // the call in the next statement, which therefore has to follow directly.
  text.statement(std::string("call su_surf('") + hit.action.act + sides.letter + "'," +
                 number_list({curvature, std::norm(r), std::norm(t), sides.n1}) + ",  &");
  text.statement("             " +
                     number_list({sides.n2, surface.rd, tilt_of(beam, m, options), astigmatism}) +
                     ")",
                 "! setup " + label);

  const bool transmits = hit.action.act == 't';
  const double phase = options.phase == 1 ? std::arg(transmits ? t : r) : 0.;
  const std::string arguments = field + ",surf,'" + sides.letter + "'," + fresnix_number(phase);
  if (transmits) {
    text.statement("call fx_transmit(" + arguments + ")",
                   "! transmit rs" + i2c(m) + " through " + label);
  } else {
    text.statement("call fx_reflect(" + arguments + ")", "! reflect rs" + i2c(m) + " at " + label);
  }
}

}  // namespace beamlay
