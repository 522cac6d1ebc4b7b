#include "tracer/thermal_lenses.hpp"

#include <algorithm>
#include <cmath>

namespace beamlay {
namespace {

/// Beams whose directions differ by more than this, in radians, count as opposed.
constexpr double kSameDirection = 1.;

bool within(Point a, Point b, double radius) {
  return std::abs(a.x - b.x) < radius && std::abs(a.y - b.y) < radius;
}

/// Whether both ends of a segment lie within its beam radius of those of `region`.
bool overlaps(const HeatedRegion& region, const RaySegment& segment, Point start) {
  const auto runs = [&](Point from, Point to) {
    return within(start, from, segment.w1.t) && within(segment.end(), to, segment.w2.t);
  };
  const auto parallel = [&] {
    return std::abs(wrapped(segment.ang - region.ang)) < kSameDirection;
  };
  return (runs(region.from, region.to) && parallel()) ||
         (runs(region.to, region.from) && !parallel());
}

}  // namespace

void ThermalLenses::deposit(int ir, const RaySegment& segment, Point start, PerPlane dc) {
  std::vector<HeatedRegion>& heat = model_.cp(segment.cp).heat;
  auto region = std::ranges::find_if(
      heat, [&](const HeatedRegion& candidate) { return overlaps(candidate, segment, start); });
  if (region == heat.end()) {
    region = heat.insert(region, {.from = start, .to = segment.end(), .ang = segment.ang});
  }
  for (const Plane p : kPlanes) region->segd[p] += dc[p];
  places_[ir] = {segment.cp, static_cast<std::size_t>(region - heat.begin())};
}

PerPlane ThermalLenses::dc(int ir, const RaySegment& segment) const {
  const auto place = places_.find(ir);
  if (place == places_.end() || place->second.icp != segment.cp) return {};
  return model_.cp(segment.cp).heat[place->second.region].segd;
}

}  // namespace beamlay
