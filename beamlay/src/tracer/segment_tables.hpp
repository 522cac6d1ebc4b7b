// The two ray-segment tables of a trace. The tracer decides which segments get a row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessra/char_array.hpp"
#include "tracer/table_columns.hpp"

namespace beamlay {

/// Where the write table goes. With neither there is no such table.
struct TableDestination {
  std::optional<int> iwu{};           ///< The unit of a file or of standard output.
  tessra::CharArray* data = nullptr;  ///< The caller's array.

  bool exists() const { return iwu || data != nullptr; }
};

/// Blanks `data` and opens `file` ("*": standard output; blank: none) on the unit `bl_out`, where
/// it stays open: the next table for the same file follows this one. If there is a table to write
/// and no list of its columns yet, `settings` keeps that of the print table for it.
TableDestination open_write_table(std::string_view file, tessra::CharArray* data, int bl_out,
                                  Settings& settings, const Messages& messages);

/// Lives for one pass over a beam. What it is given must outlive it.
class SegmentTables {
 public:
  /// Writes the header of the write table, then title and header of the print table of beam `ib`.
  SegmentTables(int ib, TableDestination destination, const Model& model,
                const TraceRecords& records, const Settings& settings, const Messages& messages);

  /// Whether print_row() and write_row() would put anything out.
  bool prints() const { return prints_; }
  bool writes() const { return destination_.exists(); }

  /// Warns once when a number is too large or too small for the width of its column.
  void print_row(const TableRow& row);
  void write_row(const TableRow& row);
  /// Prints the header of the print table again, if there is such a table.
  void print_header() const;

 private:
  RowSources sources(const TableRow& row) const;
  void store(const std::string& piece);

  const Model& model_;
  const TraceRecords& records_;
  const Units& units_;
  const Messages& messages_;
  bool prints_;
  TableDestination destination_;
  std::vector<Column> print_columns_;
  std::vector<Column> write_columns_;
  std::string hdline_;  ///< The header of the print table.
  int ndl_ = 0;         ///< Elements of the caller's array filled so far.
  bool warned_of_width_ = false;
};

}  // namespace beamlay
