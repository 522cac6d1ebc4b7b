// What the tables of colours and dash patterns share: each is mirrored by a PostScript array.
#pragma once

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include "document/state.hpp"
#include "tessra/array.hpp"

namespace quillo {

/// The longest array that PostScript allows.
inline constexpr int largest_table_size = 65535;

struct TableNames {
  const char* in_messages;
  const char* in_postscript;
};

inline constexpr TableNames color_table_names{"color", "CT"};
inline constexpr TableNames pattern_table_names{"pattern", "PT"};

/// The index of the first free entry, or the table's size when it is full.
template <class T>
int first_free(const tessra::Array<std::optional<T>>& table) {
  return static_cast<int>(std::find(table.begin(), table.end(), std::nullopt) - table.begin());
}

/// Makes the PostScript array `size` entries long.
inline void write_table_size(LineWriter& out, TableNames names, int size) {
  out.write(i2c(size) + '/' + names.in_postscript + " RA");
}

/// Grows `table` and its PostScript array to the next power of two, if `index` lies above them.
template <class T>
void make_room(State& state, tessra::Array<T>& table, TableNames names, int index) {
  if (index < table.size()) return;
  const std::string name = names.in_messages;
  if (index >= largest_table_size) {
    state.messages.fatal("Maximum size of " + name + " table exceeded!");
  }
  const int size = std::min<int>(std::bit_ceil(index + 1u), largest_table_size);
  if (!table.try_set_bounds(0, size - 1)) {
    state.messages.fatal("(Re)allocation of " + name + " table failed!");
  }
  write_table_size(state.out, names, size);
}

}  // namespace quillo
