// The straight pieces of a contour, found by the published CONREC method: each grid cell is split
// into four triangles around its centre, and the function is taken as linear on each.
#pragma once

#include <span>
#include <vector>

namespace quillo {

struct ContourPoint {
  double x;
  double y;
};

struct ContourSegment {
  ContourPoint first;
  ContourPoint second;
};

struct ContourGrid {
  std::vector<double> x;  ///< Of each column, in user units.
  std::vector<double> y;  ///< Of each row, in user units.
  std::vector<double> z;  ///< Row by row.
};

/// The grid of `values` made positive and finite inside and 0 on its border, which closes every
/// contour.
ContourGrid bordered_grid(std::vector<double> x, std::vector<double> y,
                          std::span<const double> values);

/// Lines follow every triangle side that lies on the level. An area is bounded by such a side only
/// where the triangle rises above it; a second copy would upset the even-odd fill.
enum class ContourKind { lines, area };

/// The segments at `level`, cell by cell from the last row to the first.
std::vector<ContourSegment> contour_segments(const ContourGrid& grid, double level,
                                             ContourKind kind);

}  // namespace quillo
