// The colour table, which the PostScript array CT mirrors.
#pragma once

#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "quillo/colors.hpp"
#include "tessra/array.hpp"

namespace quillo {

struct State;

/// The colours from index 0 on; a free entry is empty.
using ColorTable = tessra::Array<std::optional<Rgb>>;

inline constexpr int kDefaultColorCount = 16;

ColorTable default_colors();

/// Finds the lowest free index of a colour table without searching it from the start each time,
/// so that defining n colours without an index takes time in proportion to n. It must hear of
/// every entry freed in its table, and starts again with a new table.
class FreeColorSearch {
 public:
  /// The lowest free index of `ct`, or its size when none is free.
  int lowest_free(const ColorTable& ct);
  /// Entry `ci` of the table has been freed.
  void freed(int ci);

 private:
  int checked_ = 0;  ///< Every entry below it is defined, but for those in `freed_`.
  /// Entries below `checked_` freed since; some may have been defined again.
  std::priority_queue<int, std::vector<int>, std::greater<>> freed_;
};

/// The work of the public `set_color`, call chain included.
int set_color(State& state, const ColorOptions& options);

}  // namespace quillo
