#include "tracer/surface_interaction.hpp"

#include <algorithm>
#include <cmath>

#include "tessra/number_text.hpp"
#include "tracer/action_cursor.hpp"
#include "tracer/segment_beam.hpp"
#include "tracer/surface_optics.hpp"

namespace beamlay {
namespace {

/// An outgoing beam whose sine is larger would run along the surface.
constexpr double kLargestSine = 1 - kNearlyZero;

/// How a beam meets a surface.
struct Incidence {
  bool entering = true;  ///< It runs into the surface's component.
  double normal = 0.;    ///< Direction of the normal at the hit that points along the beam.
  double theta = 0.;     ///< Direction of the beam from that normal.
  double s = 0.;         ///< Sine of `theta`.
  double c = 1.;         ///< Cosine of `theta`.
  PerPlane k;            ///< Curvature; positive with the centre on the side of that normal.
};

Incidence incidence_on(const Surface& surface, const RaySegment& arriving) {
  // By the normal where the beam arrives: near the rim of a strongly curved surface it leans far
  // from that at the apex.
  const double at = normal_at(surface, arriving.rd);
  const bool entering = std::cos(arriving.ang - at) >= 0;
  const double normal = at - (entering ? 0. : kPi);
  const double theta = arriving.ang - normal;
  const PerPlane k = entering ? surface.c : PerPlane{-surface.c.t, -surface.c.s};
  return {entering, normal, theta, std::sin(theta), std::cos(theta), k};
}

/// How far two components that touch have parted at the rim of the smaller surface. Lenses that
/// meet in a single point refract with both surfaces, unlike those that fit each other.
double gap_at_rim(const Surface& a, const Surface& b) {
  return std::max(a.c.t + b.c.t, a.c.s + b.c.s) * squared(std::min(a.rd, b.rd)) / 2;
}

/// One reflection or transmission.
class Encounter {
 public:
  Encounter(const RaySegment& arriving, const Action& action, BeamPath& path,
            const TraceContext& context)
      : context_(context),
        arriving_(arriving),
        action_(action),
        path_(path),
        surface_(context.model.sf(arriving.s2)),
        incidence_(incidence_on(surface_, arriving)),
        beyond_(component_beyond()),
        ratio_(context.model.medium_in(beyond_).rix / context.rix(arriving)) {}

  /// Fills in `result`, whose segment is a copy of the arriving one. False when there is none.
  bool run(Interaction& result) {
    if (action_.rep > std::max(surface_.nai, 1)) {
      context_.report_stop("There is no grating record " + i2c(action_.rep), arriving_.s2);
      return false;
    }
    const bool beyond_critical_angle = ratio_ <= std::abs(incidence_.s);
    double kick = 0.;
    if (surface_.igr > 0) {
      const Grating& grating = context_.model.gd(surface_.igr + std::max(action_.rep - 1, 0));
      const std::optional<Complex> coef = grating_coefficient(grating);
      if (!coef) return false;
      result.coef = *coef;
      kick = grating_kick(grating);
    } else if (beyond_critical_angle) {
      report_total_reflection();
      result.totally_reflected = true;
    } else {
      result.coef = action_.act == 'r' ? surface_.r : surface_.t;
    }
    result.segment.a *= result.coef;

    const bool transmits = action_.act == 't' && (!beyond_critical_angle || kick != 0);
    const double so = transmits ? (incidence_.s + kick) / ratio_ : -(incidence_.s + kick);
    if (std::abs(so) > kLargestSine) {
      report_missing_order();
      return false;
    }
    transmits ? transmit(so, result.segment) : reflect(so, result.segment);
    return true;
  }

 private:
  bool has_volume() const { return context_.model.cp(surface_.icp).has_volume(); }

  /// Where a cemented component follows, the beam goes straight into that.
  int component_beyond() const {
    if (!has_volume()) return arriving_.cp;
    if (incidence_.entering) return surface_.icp;
    const int enclosing = path_.volumes.enclosing();
    const Surface* next = path_.hits.entered_surface(context_.model);
    const bool cemented =
        next && gap_at_rim(surface_, *next) <= context_.settings.tolerances.dztol_;
    return cemented ? std::max(enclosing, next->icp) : enclosing;
  }

  std::optional<Complex> grating_coefficient(const Grating& grating) const {
    const bool reflects = action_.act == 'r';
    const tessra::Array<Complex>& orders = reflects ? grating.r : grating.t;
    if (!orders.contains(action_.ord)) {
      context_.messages.error((reflects ? "No reflectance given for diffraction order "
                                        : "No transmittance given for diffraction order ") +
                              i2c(action_.ord) + i2c(action_.rep) + " !  Beam stopped.");
      return std::nullopt;
    }
    if (orders(action_.ord) == 0.) {
      context_.messages.warning(std::string(reflects ? "Reflectance" : "Transmittance") +
                                " is 0 for diffraction order " + i2c(action_.ord) + " !");
    }
    return orders(action_.ord);
  }

  /// What the grating adds to the sine of incidence. Positive orders lie further from the normal.
  double grating_kick(const Grating& grating) const {
    const Settings& settings = context_.settings;
    const bool normal_incidence = std::abs(incidence_.s) < settings.tolerances.toni_;
    const double side = (normal_incidence ? surface_.ag : incidence_.s) < 0 ? -1. : 1.;
    return side * action_.ord * grating.ai * settings.lambda_ / context_.rix(arriving_);
  }

  void reflect(double so, RaySegment& outgoing) {
    outgoing.act.act = 'r';
    outgoing.ang = wrapped(incidence_.normal + kPi + std::asin(so));
    path_.hits.turn_around(arriving_.s2);
    apply(reflection_matrices(incidence_.c, std::sqrt(1 - so * so), incidence_.k), outgoing);
  }

  void transmit(double so, RaySegment& outgoing) {
    outgoing.cp = beyond_;
    outgoing.ang = wrapped(incidence_.normal + std::asin(so));
    if (has_volume()) change_volume();
    apply(refraction_matrices(incidence_.c, std::sqrt(1 - so * so), 1 / ratio_, incidence_.k),
          outgoing);
  }

  void change_volume() {
    if (incidence_.entering) {
      path_.volumes.enter(surface_.icp);
    } else if (!path_.volumes.empty()) {
      path_.volumes.leave_innermost();
    } else {
      const std::string name = surface_.name().empty() ? "" : ", '" + surface_.label + "'";
      context_.messages.warning("Beam leaving a component (#" + i2c(surface_.icp) + name +
                                ") that it never entered!");
    }
  }

  void apply(const RayMatrices& matrices, RaySegment& outgoing) {
    const double knh = context_.knh(outgoing);
    for (const Plane p : kPlanes) {
      start_beam(outgoing, p, transformed(beam_at_end(arriving_, p), matrices[p], knh));
    }
    path_.pass_through(matrices);
  }

  void report_total_reflection() const {
    const auto [ph_p, ph_s] = total_reflection_phases(incidence_.s, incidence_.c, ratio_);
    const double c2r = context_.settings.units.c2r;
    context_.messages.warning("Total internal reflection at \"" + surface_.label + "\" !  ph_p = " +
                              tessra::r2c(ph_p / c2r) + ",  ph_s = " + tessra::r2c(ph_s / c2r));
  }

  void report_missing_order() const {
    if (surface_.igr == 0) return context_.report_stop("The outgoing beam grazes", arriving_.s2);
    context_.messages.error("There is no propagating diffraction order " + i2c(action_.ord, "I+") +
                            " for incidence angle " +
                            tessra::r2c(wrapped(incidence_.theta) / kRadiansPerDegree) +
                            "deg!\\\\Beam stopped.");
  }

  const TraceContext& context_;
  const RaySegment& arriving_;
  const Action& action_;
  BeamPath& path_;
  const Surface& surface_;
  Incidence incidence_;
  int beyond_;    ///< The component on the far side.
  double ratio_;  ///< Its refractive index over that of the near side.
};

}  // namespace

double normal_at(const Surface& surface, double rd) {
  return surface.ag - std::asin(std::clamp(surface.c.t * rd, -1., 1.));
}

std::optional<Interaction> bparm(int ir, const Action& action, BeamPath& path,
                                 const TraceContext& context) {
  const RaySegment& arriving = context.records.rs(ir);
  Interaction result{.segment = arriving};
  result.segment.par = ir;
  result.segment.act = action;
  result.segment.partner = 0;
  result.segment.partner_act = {};
  result.segment.totally_reflected = false;
  if (is_passive(action.act)) {
    for (const Plane p : kPlanes) start_beam(result.segment, p, beam_at_end(arriving, p));
  } else if (!Encounter(arriving, action, path, context).run(result)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace beamlay
