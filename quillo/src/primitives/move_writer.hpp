// A long run of points as blocks of relative moves.
#pragma once

#include <string_view>
#include <vector>

#include "document/line_writer.hpp"

namespace quillo {

/// Each move is the difference of two positions that are already rounded to the document's
/// decimals, so that rounding errors cannot add up. Positions are in internal units.
class MoveWriter {
 public:
  /// Moves to the first point. `block_operator` takes a block of moves and their count.
  MoveWriter(LineWriter& out, std::string_view block_operator, double x, double y);

  void add(double x, double y);
  /// Writes the moves that have been collected; due after the last point.
  void flush();

 private:
  /// Whole numbers of the last decimal.
  struct Steps {
    double x, y;
  };

  Steps rounded(double x, double y) const;

  LineWriter& out_;
  std::string_view block_operator_;
  double steps_per_unit_;
  Steps position_;
  std::vector<Steps> block_;
};

}  // namespace quillo
