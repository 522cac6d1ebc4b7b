// What the tables of colours and dash patterns share: each is mirrored by a PostScript array.
#pragma once

#include <algorithm>
#include <bit>
#include <optional>

#include "document/line_writer.hpp"
#include "document/messages.hpp"
#include "quillo/colors.hpp"
#include "tessra/array.hpp"

namespace quillo {

struct TableTexts {
  const char* array;      ///< The name of the PostScript array.
  const char* too_large;  ///< The message for an index above the largest size,
  const char* no_memory;  ///< and that for a lack of memory.
};

inline constexpr TableTexts kColorTableTexts{"CT", "Maximum size of color table exceeded!",
                                             "(Re)allocation of color table failed!"};
inline constexpr TableTexts kPatternTableTexts{"PT", "Maximum size of pattern table exceeded!",
                                               "(Re)allocation of pattern table failed!"};

/// The index of the first free entry, or the table's size when it is full.
template <class T>
int first_free(const tessra::Array<std::optional<T>>& table) {
  return static_cast<int>(std::find(table.begin(), table.end(), std::nullopt) - table.begin());
}

/// Makes the PostScript array `size` entries long.
inline void write_table_size(LineWriter& out, const TableTexts& texts, int size) {
  out.write(i2c(size) + '/' + texts.array + " RA");
}

/// Grows `table` and its PostScript array to the next power of two, if `index` lies above them.
template <class T>
void make_room(tessra::Array<T>& table, int index, const TableTexts& texts, LineWriter& out,
               const Messages& messages) {
  if (index < table.size()) return;
  if (index >= kLargestTableSize) messages.fatal(texts.too_large);
  const int size = std::min<int>(std::bit_ceil(index + 1u), kLargestTableSize);
  if (!table.try_set_bounds(0, size - 1)) messages.fatal(texts.no_memory);
  write_table_size(out, texts, size);
}

}  // namespace quillo
