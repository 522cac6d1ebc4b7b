// The position lists of grids: "1, 2.5, 10:+5, 100:*10".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quillo {

/// One direction of a frame, and the list values that land on its two ends.
struct GridRange {
  double begin, end;  ///< In the frame's user coordinates.
  bool linear;
  double gbeg, gend;  ///< They differ.
};

/// The positions, strictly inside the frame, that one item of a list names. The item holds no
/// blanks. None when it is unreadable, or a progression of absurdly many steps.
std::optional<std::vector<double>> grid_positions(std::string_view item, const GridRange& range);

}  // namespace quillo
