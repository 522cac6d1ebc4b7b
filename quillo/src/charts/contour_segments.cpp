#include "charts/contour_segments.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace quillo {
namespace {

constexpr double kLowestValue = 1e-32;
/// Stands in for infinity, and leaves room for the products in crossing().
constexpr double kHighestValue = 1e200;

struct Vertex {
  ContourPoint at;
  double h;  ///< Height above the level.
};

using Triangle = std::array<Vertex, 3>;

/// Where a segment ends: on a vertex of the triangle, or on the side between two.
struct End {
  int from;
  int to;

  constexpr bool on_vertex() const { return from == to; }
};

struct Case {
  End first;
  End second;
};

constexpr End kVertex1{0, 0}, kVertex2{1, 1}, kVertex3{2, 2};
constexpr End kSide12{0, 1}, kSide23{1, 2}, kSide31{2, 0};

/// Cases 1 to 9; case 0 has no segment.
constexpr std::array<Case, 9> kCases{{{kVertex1, kVertex2},
                                      {kVertex2, kVertex3},
                                      {kVertex3, kVertex1},
                                      {kVertex1, kSide23},
                                      {kVertex2, kSide31},
                                      {kVertex3, kSide12},
                                      {kSide12, kSide23},
                                      {kSide23, kSide31},
                                      {kSide31, kSide12}}};

/// The case by whether vertices 3, 2 and 1 lie below, on or above the level.
constexpr int kCasetab[3][3][3] = {{{0, 0, 9}, {0, 1, 5}, {7, 4, 8}},
                                   {{0, 3, 6}, {2, 3, 2}, {6, 3, 0}},
                                   {{8, 4, 7}, {5, 1, 0}, {9, 0, 0}}};

int case_number(const Triangle& triangle) {
  const auto side = [](const Vertex& vertex) { return vertex.h < 0. ? 0 : vertex.h > 0. ? 2 : 1; };
  return kCasetab[side(triangle[2])][side(triangle[1])][side(triangle[0])];
}

/// c = (c_a h_b - c_b h_a) / (h_b - h_a). Swapping a and b gives the same bits, so that the two
/// triangles of a side agree.
ContourPoint crossing(const Vertex& a, const Vertex& b) {
  return {(a.at.x * b.h - b.at.x * a.h) / (b.h - a.h), (a.at.y * b.h - b.at.y * a.h) / (b.h - a.h)};
}

ContourPoint position(const Triangle& triangle, End end) {
  return end.on_vertex() ? triangle[end.from].at : crossing(triangle[end.from], triangle[end.to]);
}

void add_triangle(const Triangle& triangle, ContourKind kind,
                  std::vector<ContourSegment>& segments) {
  const int number = case_number(triangle);
  if (number == 0) return;
  const bool rises = std::ranges::any_of(triangle, [](const Vertex& v) { return v.h > 0.; });
  if (kind == ContourKind::area && !rises) return;
  const Case& ends = kCases[number - 1];
  segments.push_back({position(triangle, ends.first), position(triangle, ends.second)});
}

/// The cell from column i and row j to the next ones.
void add_cell(const ContourGrid& grid, std::size_t i, std::size_t j, double level, ContourKind kind,
              std::vector<ContourSegment>& segments) {
  const auto z = [&](std::size_t column, std::size_t row) {
    return grid.z[row * grid.x.size() + column];
  };
  const auto [lowest, highest] = std::minmax({z(i, j), z(i + 1, j), z(i + 1, j + 1), z(i, j + 1)});
  if (!(lowest <= level && level < highest)) return;

  const auto corner = [&](std::size_t column, std::size_t row) {
    return Vertex{{grid.x[column], grid.y[row]}, z(column, row) - level};
  };
  const std::array corners{corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)};
  const Vertex centre{{0.5 * (grid.x[i] + grid.x[i + 1]), 0.5 * (grid.y[j] + grid.y[j + 1])},
                      0.25 * (corners[0].h + corners[1].h + corners[2].h + corners[3].h)};
  for (std::size_t m = 0; m < corners.size(); ++m) {
    add_triangle({corners[m], centre, corners[(m + 1) % corners.size()]}, kind, segments);
  }
}

}  // namespace

ContourGrid bordered_grid(std::vector<double> x, std::vector<double> y,
                          std::span<const double> values) {
  const std::size_t nx = x.size(), ny = y.size();
  std::vector<double> z(nx * ny, 0.);
  for (std::size_t j = 1; j + 1 < ny; ++j) {
    for (std::size_t i = 1; i + 1 < nx; ++i) {
      const double value = values[j * nx + i];
      z[j * nx + i] = value >= kLowestValue ? std::min(value, kHighestValue) : kLowestValue;
    }
  }
  return {std::move(x), std::move(y), std::move(z)};
}

std::vector<ContourSegment> contour_segments(const ContourGrid& grid, double level,
                                             ContourKind kind) {
  std::vector<ContourSegment> segments;
  for (std::size_t above = grid.y.size(); above-- > 1;) {
    for (std::size_t i = 0; i + 1 < grid.x.size(); ++i) {
      add_cell(grid, i, above - 1, level, kind, segments);
    }
  }
  return segments;
}

}  // namespace quillo
