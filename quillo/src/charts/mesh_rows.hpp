// Which points of a grid a mesh plot draws, and in which order. Indices count from 0.
#pragma once

#include <cstddef>

namespace quillo {

/// One direction of a grid, thinned by a stride.
struct ThinnedAxis {
  /// Keeps no fewer than `wanted` of the `size` points, or a single one when `wanted` is below 2.
  ThinnedAxis(int size, int wanted);

  int size;
  int stride;
  int count;  ///< Points that are kept.
};

/// The grid as rows along the front face of a 3-D frame, which stand in evenly spaced slots from
/// its front to its back face.
class MeshRows {
 public:
  /// `quad` is the frame's quadrant, `cut` the fraction of the rows left out at the front.
  MeshRows(const ThinnedAxis& x, const ThinnedAxis& y, int quad, double cut);

  int points() const { return across_.count; }
  int slots() const { return is_single() ? deep_.size : deep_.count; }
  int first_slot() const;
  int last_slot() const { return is_single() ? first_slot() : slots() - 1; }
  bool is_cut() const { return cut_ > 0. && !is_single(); }

  /// Where the grid holds point `point`, from the left, of the row in `slot`.
  std::size_t grid_index(int slot, int point) const;

 private:
  /// Thinning has left one row; it is the grid's middle one and stands in its true place.
  bool is_single() const { return deep_.count == 1; }
  int deep_index(int slot) const;

  ThinnedAxis across_;
  ThinnedAxis deep_;
  int quad_;
  double cut_;
};

}  // namespace quillo
