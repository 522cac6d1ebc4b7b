// Header and rows of a ray-segment table as text.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/settings.hpp"
#include "tracer/table_columns.hpp"

namespace beamlay {

/// A line comes in pieces, a new one beginning once position 100 is passed: in a caller's array
/// each takes an element of its own. They have no trailing blanks.
using LinePieces = std::vector<std::string>;

/// The header as one line.
std::string header_line(std::span<const Column> columns, const Units& units);

/// Sets `*too_wide` when a number takes more positions than its column.
LinePieces row_pieces(std::span<const Column> columns, const RowSources& row, TableKind kind,
                      const Units& units, bool* too_wide = nullptr);

/// The pieces of a row as one line that stands right under the header.
std::string joined(const LinePieces& pieces);

/// `label` without the trailing blanks and the ">" that marks a surface for the write table.
std::string_view without_table_mark(std::string_view label);

}  // namespace beamlay
