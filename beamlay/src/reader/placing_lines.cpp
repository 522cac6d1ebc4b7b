/*
 * Reads the keys of origin and include lines into plain structs by way of `read_keys`, then
 * combines them with the level at hand. An origin line changes the level itself. An include line
 * leaves it as it is and packs what the nested reader starts from into an `Inclusion`.
 */
#include "reader/placing_lines.hpp"

#include "reader/parameters.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr int kDeepestInclude = 64;

constexpr auto kOriginKeys = std::to_array<Key<OriginKeys>>({
    {"xo", [](auto& o, auto& value) { o.xo = value.length(); }},
    {"yo", [](auto& o, auto& value) { o.yo = value.length(); }},
    {"ag", [](auto& o, auto& value) { o.ag = value.angle(); }},
    {"xr", [](auto& o, auto& value) { o.xr = value.length(); }},
    {"yr", [](auto& o, auto& value) { o.yr = value.length(); }},
});

struct IncludeKeys {
  std::string_view nam;
  OriginKeys origin;
  double mag = 1.;
};

constexpr auto kIncludeKeys = std::to_array<Key<IncludeKeys>>({
    {"nam", [](auto& i, auto& value) { i.nam = value.raw(); }},
    {"xo", [](auto& i, auto& value) { i.origin.xo = value.length(); }},
    {"yo", [](auto& i, auto& value) { i.origin.yo = value.length(); }},
    {"ag", [](auto& i, auto& value) { i.origin.ag = value.angle(); }},
    {"mag", [](auto& i, auto& value) { i.mag = value.real(); }},
});

}  // namespace

void read_origin_line(const DataLine& line, Level& level) {
  OriginKeys keys;
  read_keys(line.data, kOriginKeys, level, keys);
  level.origin.set_ori(keys);
}

IncludeLine read_include_line(const DataLine& line, const Level& level) {
  IncludeKeys keys;
  read_keys(line.data, kIncludeKeys, level, keys);
  // The level that includes is tested, so one at depth 63 may still open depth 64, which can
  // include nothing more. This also ends data that include themselves.
  if (level.loir == kDeepestInclude) level.where.fatal("Includes nested deeper than 64 levels!");
  const double lmag = keys.mag * level.lmag;
  // The negated comparison catches NaN too. Nested magnifications multiply, so 0.5 within 0.1
  // gives 0.05, and a long chain can reach zero or infinity.
  if (!(lmag > 0) || std::isinf(lmag)) {
    level.where.fatal("Magnification must be finite and larger than zero!");
  }

  const auto bound = level.bound.bound_c.find(keys.nam);
  const tessra::CharArray* array = bound == level.bound.bound_c.end() ? nullptr : bound->second;
  // Without a separator `find_last_of` gives npos, and npos + 1 wraps to 0, which keeps the whole
  // name. "parts/tube" becomes "tube" and then the prefix "tube_".
  const std::string_view stem =
      array ? keys.nam : keys.nam.substr(keys.nam.find_last_of("/\\") + 1);
  // A separate placement, so that the offsets of the include line do not move the level that
  // includes.
  Placement origin(level.origin.current());
  origin.set_ori(keys.origin);
  return {.name = keys.nam,
          .array = array,
          .inclusion = {.loir = level.loir + 1,
                        .origin = origin,
                        .lmag = lmag,
                        .prefix = tessra::cut_to(std::string(stem) + "_", kKeyLength),
                        .overrides = line.overrides,
                        .label = line.label,
                        .moff = level.model.om.upper(),
                        .default_medium = level.default_medium}};
}

}  // namespace beamlay
