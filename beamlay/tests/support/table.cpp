/*
 * Has a trace write its table to a file, then parses the file back into numbers by column key.
 */
#include "support/table.hpp"

#include <sstream>

#include "beamlay/beamlay.hpp"
#include "support/files_and_terminal.hpp"
#include "tessra/text.hpp"

namespace support {

std::vector<Row> traced_rows(const std::string& keys, int ib) {
  const std::vector<std::string_view> columns = tessra::split_words(keys);
  std::string list;
  for (const std::string_view key : columns) list.append(key).append("_15 ");
  // A trace appends to a file that an earlier one wrote, so each call takes a new name.
  static int tables = 0;
  const std::string file = "table" + std::to_string(++tables) + ".txt";
  beamlay::bl_set({.wri = list});
  beamlay::bl_trace({.ib = ib, .file = file});

  std::vector<Row> rows;
  for (const std::string& line : lines_of(read_file(file))) {
    if (line.starts_with('#')) continue;
    std::istringstream fields(line);
    Row& row = rows.emplace_back();
    for (const std::string_view key : columns) {
      // Values are matched to `keys` by position; a key listed twice keeps the later one.
      EXPECT_TRUE(fields >> row[std::string(key)]) << key << " in " << line;
    }
  }
  return rows;
}

}  // namespace support
