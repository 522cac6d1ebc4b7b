#include "reader/lens_solver.hpp"

#include <string>

#include "reader/lens_equation.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

bool is_determined(const LensParts& parts, Plane plane) {
  return parts.first_line.c[plane] && parts.second_line.c[plane];
}

/// The focal lengths to solve for: 0 in a plane whose curvatures are both given.
PerPlane wanted_focal_lengths(const LensParts& parts, const Locator& where) {
  constexpr PerPlaneOf<const char*> kWarnings = {
      "Tang.-plane curvature given for both surfaces.  Focal length ignored!",
      "Sagi.-plane curvature given for both surfaces.  Focal length ignored!"};
  PerPlane f = parts.second_line.component.f;
  for (const Plane plane : kPlanes) {
    if (!is_determined(parts, plane)) continue;
    where.warning(kWarnings[plane]);
    f[plane] = 0.;
  }
  return f;
}

void align(Offset& offset, const Level& level) {
  if (std::abs(offset.dy) > level.settings.units.zero()) {
    level.where.warning(
        "For a lens the y position of the 2nd surface must be on the normal to the primary "
        "one.\\\\dy set to zero!");
  }
  offset.dy = 0.;
  if (std::abs(std::abs(offset.da) - kPi) > kNearlyZero) {
    level.where.warning(
        "For a lens the 2nd surface must be parallel to the 1st one.\\\\Angle specification "
        "ignored!");
    offset.da = kPi;
  }
}

/// Whether the same is asked of both planes.
bool is_spherical(const LensParts& parts, PerPlane f) {
  return f.t == f.s && parts.first_line.c.t == parts.first_line.c.s &&
         parts.second_line.c.t == parts.second_line.c.s;
}

/// Gives the surfaces the curvatures for `f`; false when there are none. A lens has one thickness:
/// the first plane that is solved settles it, and the other must do with that. A spherical lens is
/// solved only once, since a second solution would differ by the tolerance and make it astigmatic.
bool find_curvatures(const LensParts& parts, PerPlane f, double n) {
  std::optional<Offset> settled;
  std::optional<Curvatures> c;
  for (const Plane plane : kPlanes) {
    if (f[plane] == 0) continue;
    const LensProblem problem = {.f = f[plane],
                                 .n = n,
                                 .rd = {parts.primary.rd, parts.secondary.rd},
                                 .given = {parts.first_line.c[plane], parts.second_line.c[plane]}};
    if (!c || !is_spherical(parts, f)) {
      c = solve_lens_equation(problem, settled ? *settled : parts.offset);
    }
    if (!c) return false;
    parts.primary.c[plane] = (*c)[0];
    parts.secondary.c[plane] = (*c)[1];
    settled = {.dx = parts.offset.apex().u};
  }
  return true;
}

/// The principal planes lie at f d c2 (n - 1) / n and d - f d c1 (n - 1) / n. Without any focal
/// length to meet, a lens has those of its shape; kLargest when it has no power.
void describe(Lens& lens, const LensParts& parts, PerPlane f, double n) {
  const bool from_shape = f.t == 0 && f.s == 0;
  const double d = parts.offset.apex().u;
  lens.d = d;
  lens.de = d - parts.offset.sagittas[0] - parts.offset.sagittas[1];
  lens.m = {parts.primary.c, parts.secondary.c};
  for (const Plane plane : kPlanes) {
    const Curvatures c = {parts.primary.c[plane], parts.secondary.c[plane]};
    const double focal_length = from_shape ? 1 / lens_power(c, n, d) : f[plane];
    const bool has_power = std::isfinite(focal_length);
    const double lever = has_power ? focal_length * d * (n - 1) / n : 0.;
    lens.f[plane] = has_power ? focal_length : kLargest;
    lens.dp[0][plane] = lever * c[1];
    lens.dp[1][plane] = d - lever * c[0];
  }
}

/// `title` names the lens. Says nothing when no curvature was left to calculate.
void report(const Lens& lens, const std::string& title, const LensParts& parts,
            const Level& level) {
  const std::string digits = i2c(level.settings.format.report_digits());
  const std::string ul = tessra::padded(level.settings.units.ul, 2);
  const auto curvature = [&](const char* name, Plane plane) -> std::string {
    if (is_determined(parts, plane)) return {};
    const double c = lens.m[parts.second_line.c[plane] ? 0 : 1][plane];
    return name + tessra::r2c(c, "E+1." + digits) + " 1/" + ul;
  };
  const auto length = [&](double x) { return tessra::r2c(x, "E+0." + digits) + " " + ul; };

  const std::string curvatures =
      curvature("  ct =", Plane::tangential) + curvature("  cs =", Plane::sagittal);
  if (curvatures.empty()) return;
  level.messages().note("*** Calculated curvatures for lens " + title + ":" + curvatures);
  level.messages().note("*** Principal planes:  dp1t =" + length(lens.dp[0].t) +
                        "  dp2t =" + length(lens.dp[1].t) + "  dp1s =" + length(lens.dp[0].s) +
                        "  dp2s =" + length(lens.dp[1].s));
}

}  // namespace

void solve_lens(const LensParts& parts, const Level& level) {
  const ComponentKeys& component = parts.second_line.component;
  if (component.ctyp != 'd') {
    level.where.fatal("A focal length can only be specified for a component of type \"d\"!");
  }
  const PerPlane f = wanted_focal_lengths(parts, level.where);
  align(parts.offset, level);

  Model& model = level.model;
  const int number = model.ls.number_for(parts.primary.name(), level.messages());
  Lens& lens = model.ls(number);
  const std::string title = i2c(number) + " (\"" + lens.name + "\")";
  // The medium named on the second line shapes the lens but does not fill it.
  const int glass = model.cp(parts.primary.icp).med;
  if (component.medium != glass) {
    level.where.warning("Lens " + title + " is calculated for medium " + i2c(component.medium) +
                        " but made of medium " + i2c(glass) + "!");
  }
  const double n = model.om.contains(component.medium) ? model.om(component.medium).rix : 0.;
  if (!(n > 1) || !find_curvatures(parts, f, n)) {
    level.where.fatal("Lens " + title + " cannot be built for the given parameters!");
  }
  if (f.t != 0 && !parts.first_line.c.t && exceeds_half_circle(parts.primary)) {
    parts.loc1.error("Radius of curvature < radius of 1st surface!");
  }
  describe(lens, parts, f, n);

  if (component.pp == 1 || component.pp == 2) {
    const double dp = component.pp == 1 ? lens.dp[0].t : lens.dp[0].s;
    move_to(parts.primary, parts.primary.to_layout({.u = -dp}));
  }
  if (level.settings.reports.pcld_ && level.messages().passes(tessra::Level::note)) {
    report(lens, title, parts, level);
  }
}

}  // namespace beamlay
