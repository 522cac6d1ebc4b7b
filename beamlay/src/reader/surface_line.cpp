/*
 * Turns the keys of one line into a SurfaceLine. The result is preset from the component and the
 * level, then the handlers in the key table write into it or into its own copy of the component
 * keys. Changes to those keys reach the caller through the returned line alone, whereas the level
 * is updated directly.
 */
#include "reader/surface_line.hpp"

namespace beamlay {
namespace {

// Zero is an error for a primary surface; for a secondary one it leaves `rd` empty, as if the key
// were absent.
void take_aperture(SurfaceLine& line, Parameters& value) {
  const double rd = value.length();
  if (rd < 0 || (rd == 0 && line.primary)) {
    value.where().fatal("Radius of component surface must not be <= zero!");
  }
  line.rd = rd > 0 ? std::optional(rd) : std::nullopt;
}

// A key without a phase keeps the one given earlier for its letter. If r comes first with phase
// 1.5 and then without, both order entries hold 1.5, while `line.r` ends up with the power of the
// second.
void take_coefficient(char letter, SurfaceLine& line, Parameters& value) {
  const double power = value.magnitude();
  if (power < 0) {
    value.where().fatal(letter == 'r' ? "Power reflectance must not be negative!"
                                      : "Power transmittance must not be negative!");
  }
  Coefficient& coefficient = letter == 'r' ? line.r : line.t;
  coefficient.power = power;
  if (const auto phase = value.phase()) coefficient.phase = phase;
  line.orders.push_back({letter, value.suffix(), power, coefficient.phase});
}

// Keeps the medium of the component when the parameters yield none.
void take_medium(SurfaceLine& line, Parameters& value) {
  line.component.medium = value.medium().value_or(line.component.medium);
}

double from_radius(const Parameters& value) {
  return value.curvature_from_radius("Radius of surface curvature must not be zero!");
}

// c, rc and f write both planes, the keys ending in t or s next to them a single one, so their
// order matters: ct after c changes the tangential plane alone, but c after ct overwrites it.
constexpr auto kSurfaceKeys = std::to_array<Key<SurfaceLine>>({
    {"ac", [](auto& s, auto& value) { s.ascs = value.action_string(); }},
    {"x", [](auto& s, auto& value) { s.x = value.length(); }},
    {"y", [](auto& s, auto& value) { s.y = value.length(); }},
    {"rd", take_aperture},
    {"ag", [](auto& s, auto& value) { s.ag = value.angle(); }},
    {"c", [](auto& s, auto& value) { s.c.t = s.c.s = value.curvature(); }},
    {"m", take_medium},
    {"r", [](auto& s, auto& value) { take_coefficient('r', s, value); }},
    {"t", [](auto& s, auto& value) { take_coefficient('t', s, value); }},
    {"rc", [](auto& s, auto& value) { s.c.t = s.c.s = from_radius(value); }},
    {"ct", [](auto& s, auto& value) { s.c.t = value.curvature(); }},
    {"cs", [](auto& s, auto& value) { s.c.s = value.curvature(); }},
    {"rct", [](auto& s, auto& value) { s.c.t = from_radius(value); }},
    {"rcs", [](auto& s, auto& value) { s.c.s = from_radius(value); }},
    {"gf", [](auto& s, auto& value) { s.gf = value.real(); }},
    {"icc", [](auto& s, auto& value) { s.component.icl = value.integer(); }},
    {"sc", [](auto& s, auto& value) { s.sc = value.integer(); }},
    {"f", [](auto& s, auto& value) { s.component.f.t = s.component.f.s = value.length(); }},
    {"ft", [](auto& s, auto& value) { s.component.f.t = value.length(); }},
    {"fs", [](auto& s, auto& value) { s.component.f.s = value.length(); }},
    {"vp", [](auto& s, auto& value) { s.vp = value.length(); }},
    {"dx", [](auto& s, auto& value) { s.dx = value.length(); }},
    {"dy", [](auto& s, auto& value) { s.dy = value.length(); }},
    {"dm", [](auto& s, auto& value) { s.dm = value.length(); }},
    {"da", [](auto& s, auto& value) { s.da = value.angle(); }},
    {"pp", [](auto& s, auto& value) { s.component.pp = value.integer(); }},
    {"dtu", [](auto& s, auto& value) { s.dtu = value.real(); }},
    {"mct", [](auto& s, auto& value) { s.mct = value.integer(); }},
    {"nic", [](auto& s, auto& value) { s.nic = value.integer(); }},
});

}  // namespace

SurfaceLine read_surface_line(std::string_view data, const ComponentKeys& component, bool primary,
                              Level& level) {
  SurfaceLine line;
  line.component = component;
  line.primary = primary;
  line.gf = level.gf;
  line.sc = level.isc;
  // Set before the keys are read, so that r and t on the line can still override this full
  // transmission.
  if (component.ctyp == 'h') {
    line.r.power = 0.;
    line.t.power = 1.;
  }
  read_keys(data, kSurfaceKeys, level, line);
  // Makes gf the preset of the next line read with this level; the colour code is preset likewise
  // but not written back.
  level.gf = line.gf;
  return line;
}

}  // namespace beamlay
