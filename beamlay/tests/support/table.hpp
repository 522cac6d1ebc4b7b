#pragma once

#include <map>
#include <string>
#include <vector>

namespace support {

/// One row of the write table, by column key.
using Row = std::map<std::string, double>;

/// Traces beam `ib` and returns the write table, which has rows for the surfaces whose label ends
/// in ">". `keys` are numeric columns, separated by blanks; reals come with 15 digits.
std::vector<Row> traced_rows(const std::string& keys, int ib = 1);

}  // namespace support
