/*
 * Converts local coordinates to the layout and keeps the current origin of an include level as a
 * base, a position with direction, and an offset.
 */
#include "reader/origin.hpp"

#include <cmath>

namespace beamlay {
namespace {

constexpr double kFarthestCoordinate = 1e24;

}  // namespace

Point Origin::to_layout(Point local) const {
  const double cos_ag = std::cos(ag);
  const double sin_ag = std::sin(ag);
  // With the origin at (100, 0) and ag = 90 degrees, the local point (10, 0) becomes (100, 10).
  return {cos_ag * local.x - sin_ag * local.y + at.x, sin_ag * local.x + cos_ag * local.y + at.y};
}

void Placement::set_ori(const OriginKeys& keys) {
  if (keys.xo || keys.yo || keys.ag) {
    position_ = {keys.xo.value_or(position_.x), keys.yo.value_or(position_.y)};
    ag_ = keys.ag.value_or(0.);
    offset_ = {};
  }
  offset_ = {keys.xr.value_or(offset_.x), keys.yr.value_or(offset_.y)};
}

// The position is measured along the base's axes, but the offset along the already turned ones,
// hence two steps.
Origin Placement::current() const {
  const Origin turned = {base_.to_layout(position_), base_.ag + ag_};
  return {turned.to_layout(offset_), turned.ag};
}

Point required_position(std::optional<double> x, std::optional<double> y, const Locator& where) {
  if (!x) where.error("Specification of X position missing!");
  if (!y) where.error("Specification of Y position missing!");
  return {x.value_or(0.), y.value_or(0.)};
}

void require_in_range(Point point, const Locator& where) {
  // A NaN fails these comparisons and is therefore fatal too.
  if (std::abs(point.x) < kFarthestCoordinate && std::abs(point.y) < kFarthestCoordinate) return;
  where.fatal("Position or size out of range!");
}

}  // namespace beamlay
