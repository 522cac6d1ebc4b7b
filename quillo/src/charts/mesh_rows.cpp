/*
 * Thins a grid and maps each slot and point of the 3-D box to an index into the flat grid,
 * depending on the quadrant in view.
 */
#include "charts/mesh_rows.hpp"

#include <algorithm>
#include <cmath>

namespace quillo {
namespace {

bool x_runs_across(int quad) {
  return quad % 2 == 0;
}

}  // namespace

// The stride rounds down: 10 points with 4 wanted give stride 3 and count 4, but 6 wanted give
// stride 1 and all 10.
ThinnedAxis::ThinnedAxis(int size, int wanted)
    : size(size),
      stride(wanted < 2 ? size : std::max(1, (size - 1) / (wanted - 1))),
      count((size - 1) / stride + 1) {}

MeshRows::MeshRows(const ThinnedAxis& x, const ThinnedAxis& y, int quad, double cut)
    : across_(x_runs_across(quad) ? x : y),
      deep_(x_runs_across(quad) ? y : x),
      quad_(quad),
      cut_(cut) {}

int MeshRows::first_slot() const {
  if (is_single()) return deep_.size / 2;
  return static_cast<int>(std::floor((slots() - 1) * cut_ + 0.5));
}

// For 24 points at stride 5 the offset is 1, giving rows 1, 6, 11, 16 and 21.
int MeshRows::deep_index(int slot) const {
  if (is_single()) return slot;
  // The rows that the stride leaves over are shared between both ends.
  const int offset = std::max(1, deep_.size % deep_.stride / 2) - 1;
  const bool reversed = quad_ >= 2;
  return offset + (reversed ? deep_.count - 1 - slot : slot) * deep_.stride;
}

std::size_t MeshRows::grid_index(int slot, int point) const {
  const bool reversed = quad_ == 1 || quad_ == 2;
  const std::size_t across = (reversed ? across_.count - 1 - point : point) * across_.stride;
  const std::size_t deep = deep_index(slot);
  // x runs fastest; full sizes, not counts, keep skipped points in place.
  return x_runs_across(quad_) ? deep * across_.size + across : across * deep_.size + deep;
}

}  // namespace quillo
