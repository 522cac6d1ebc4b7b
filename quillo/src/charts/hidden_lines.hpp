// Hidden-line removal by a floating horizon: rows are taken from front to back, and a point shows
// only when no row in front of it reaches further in its column.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace quillo {

enum class SurfaceSide { upper, lower };

/// The neighbouring points from `begin` to before `end`.
struct VisibleRun {
  std::size_t begin;
  std::size_t end;

  bool operator==(const VisibleRun&) const = default;
};

class Horizon {
 public:
  Horizon(SurfaceSide side, std::size_t columns);

  /// Takes in the next row, which lies `shift` columns to the left of the previous one, and returns
  /// what shows of it. A height that is not finite is a gap: it neither shows nor hides anything.
  std::vector<VisibleRun> add_row(std::span<const double> heights, std::ptrdiff_t shift);

  /// Whether point `i` of the latest row is the first that any row has put in its column: it shows
  /// from both sides.
  bool is_first(std::size_t i) const { return first_[i]; }
  /// Whether the column of point `i` of the latest row is one of the first row's, not one that the
  /// rows have moved into since.
  bool is_front(std::size_t i) const { return front_[i]; }

 private:
  void follow(std::ptrdiff_t shift);

  double sign_;                ///< -1 turns the lower side into an upper one.
  std::vector<double> reach_;  ///< Per column of the latest row: the largest height times `sign_`.
  std::vector<bool> first_;    ///< Per point of the latest row.
  std::vector<bool> front_;    ///< Per column of the latest row; empty before the first row.
};

}  // namespace quillo
