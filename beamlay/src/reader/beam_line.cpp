/*
 * Turns one line of type b into an initial beam of the model. The keys are first gathered in a
 * BeamKeys through the key table, because only the complete set shows whether the beam is usable.
 * A beam that passes is moved from the coordinates of the current origin to those of the layout
 * and then stored; a rejected one is reported and adds no beam.
 */
#include "reader/beam_line.hpp"

#include "model/allocators.hpp"
#include "reader/parameters.hpp"

namespace beamlay {
namespace {

// An empty optional marks a key that was not given; the other members start with what holds when
// their key is absent.
struct BeamKeys {
  std::optional<double> x;
  std::optional<double> y;
  PerPlaneOf<std::optional<double>> w;
  double ag = 0.;
  PerPlane c;
  PerPlane z;
  int medium = 0;
  double power = 1.;
};

// Wavefronts are kept as curvatures, so rc, rct and rcs fill the same members as c, ct and cs.
double from_radius(const Parameters& value) {
  return value.curvature_from_radius("Radius of wavefront curvature must not be zero!");
}

constexpr auto kBeamKeys = std::to_array<Key<BeamKeys>>({
    {"x", [](auto& b, auto& value) { b.x = value.length(); }},
    {"y", [](auto& b, auto& value) { b.y = value.length(); }},
    {"w", [](auto& b, auto& value) { b.w.t = b.w.s = value.length(); }},
    {"ag", [](auto& b, auto& value) { b.ag = value.angle(); }},
    {"c", [](auto& b, auto& value) { b.c.t = b.c.s = value.curvature(); }},
    {"m", [](auto& b, auto& value) { b.medium = value.medium().value_or(b.medium); }},
    {"p", [](auto& b, auto& value) { b.power = value.real(); }},
    {"z", [](auto& b, auto& value) { b.z.t = b.z.s = value.length(); }},
    {"rc", [](auto& b, auto& value) { b.c.t = b.c.s = from_radius(value); }},
    {"wt", [](auto& b, auto& value) { b.w.t = value.length(); }},
    {"ws", [](auto& b, auto& value) { b.w.s = value.length(); }},
    {"ct", [](auto& b, auto& value) { b.c.t = value.curvature(); }},
    {"cs", [](auto& b, auto& value) { b.c.s = value.curvature(); }},
    {"zt", [](auto& b, auto& value) { b.z.t = value.length(); }},
    {"zs", [](auto& b, auto& value) { b.z.s = value.length(); }},
    {"rct", [](auto& b, auto& value) { b.c.t = from_radius(value); }},
    {"rcs", [](auto& b, auto& value) { b.c.s = from_radius(value); }},
});

/// Why there can be no such beam, if there cannot.
std::optional<std::string> objection(const BeamKeys& keys) {
  // One of wt and ws is not enough, while w alone fills both planes. This test must stay ahead of
  // the next one, which dereferences both radii.
  if (!keys.w.t || !keys.w.s) {
    return "Radius of initial beam must be specified in both,\\\\"
           "tangential and sagittal plane!  Ignored.";
  }
  if (std::min(*keys.w.t, *keys.w.s) <= kNearlyZero) {
    return "Radius of initial beam must not be <= zero!  Ignored.";
  }
  // Zero passes and gives amplitude 0.
  if (keys.power < 0) return "Power of initial beam must not be negative!  Ignored.";
  return std::nullopt;
}

}  // namespace

void read_beam_line(const DataLine& line, const Level& level) {
  BeamKeys keys;
  read_keys(line.data, kBeamKeys, level, keys);
  const Point local_start = required_position(keys.x, keys.y, level.where);
  if (const auto reason = objection(keys)) {
    level.where.error(*reason);
    return;
  }

  const Origin origin = level.origin.current();
  const Point start = origin.to_layout(local_start);
  // The range applies to the position in the layout, so the origin has to be applied first.
  require_in_range(start, level.where);
  // The amplitude is the square root of the power: p = 4 gives 2.
  alloc_bm(level.model, level.messages()) = {.name = std::string(line.label),
                                             .a = std::sqrt(keys.power),
                                             .med = keys.medium,
                                             .seg = {},
                                             .x = start.x,
                                             .y = start.y,
                                             .ag = origin.ag + keys.ag,
                                             .c = keys.c,
                                             .w = {*keys.w.t, *keys.w.s},
                                             .z = keys.z};
  if (keys.medium != 0) level.model.medu.insert(keys.medium);
}

}  // namespace beamlay
