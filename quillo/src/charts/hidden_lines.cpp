#include "charts/hidden_lines.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillo {
namespace {

/// The reach of a column that no row has covered yet.
constexpr double kOpen = -std::numeric_limits<double>::infinity();

}  // namespace

Horizon::Horizon(SurfaceSide side, std::size_t columns)
    : sign_(side == SurfaceSide::upper ? 1. : -1.), reach_(columns, kOpen), first_(columns) {}

std::vector<VisibleRun> Horizon::add_row(std::span<const double> heights, std::ptrdiff_t shift) {
  follow(shift);
  if (front_.empty()) front_.assign(reach_.size(), true);
  std::vector<VisibleRun> runs;
  for (std::size_t i = 0; i < reach_.size(); ++i) {
    const double height = sign_ * heights[i];
    first_[i] = std::isfinite(height) && reach_[i] == kOpen;
    if (!std::isfinite(height) || height < reach_[i]) continue;
    reach_[i] = height;
    if (runs.empty() || runs.back().end != i) runs.push_back({i, i});
    ++runs.back().end;
  }
  return runs;
}

/// Column i of the new row lies where column i - shift was.
void Horizon::follow(std::ptrdiff_t shift) {
  const auto move = [shift](auto& columns, auto open) {
    if (shift > 0) {
      std::fill(columns.begin(), std::shift_right(columns.begin(), columns.end(), shift), open);
    } else {
      std::fill(std::shift_left(columns.begin(), columns.end(), -shift), columns.end(), open);
    }
  };
  move(reach_, kOpen);
  move(front_, false);
}

}  // namespace quillo
