/*
 * Puts out ray segments as rows of two tables: one goes through the notes, the other to a file or
 * standard output, to the caller's array, or to both. open_write_table() has to come first,
 * because it settles the destination and fills in a blank column list that the constructor then
 * parses. Each row is resolved through sources() into its segment and that segment's parent, and
 * one list of columns serves both header and rows of a table.
 */
#include "tracer/segment_tables.hpp"

#include "tessra/text.hpp"
#include "tessra/units.hpp"
#include "tracer/table_lines.hpp"

namespace beamlay {
namespace {

void open_table_file(std::string_view name, int unit, const Messages& messages) {
  const std::optional<std::string> open_name = tessra::unit_path(unit);
  // When the unit still has this file open, it is not opened again; a separator line goes between
  // the tables instead.
  if (open_name && tessra::c2u(*open_name) == tessra::c2u(name)) {
    tessra::write_line(unit, " ");
  } else {
    tessra::open_unit(unit, name, {.exitproc = messages.exit_routine()});
  }
}

/// The header line of a file: a "#" and the headings. A heading from the first position on moves
/// to make room for the mark, taking a blank from behind it where it has one to spare.
std::string file_header(std::span<const Column> columns, const Units& units) {
  std::string line = header_line(columns, units);
  if (line.empty() || line.front() == ' ') return line.replace(0, 1, 1, '#');
  const std::size_t end = line.find(' ');
  // "ir  x" becomes "#ir x", so later headings stay in place; with a single blank they shift by
  // one.
  if (end != line.npos && line.compare(end, 2, "  ") == 0) line.erase(end, 1);
  return '#' + line;
}

std::string title_of(int ib, const InputBeam& beam) {
  std::string_view name = without_table_mark(beam.name);
  // remove_prefix() on an empty view is undefined, hence the test.
  if (!name.empty()) name.remove_prefix(1);  // The marker.
  return "\\\\Beam # " + i2c(ib) + ": " + std::string(name);
}

}  // namespace

TableDestination open_write_table(std::string_view file, tessra::CharArray* data, int bl_out,
                                  Settings& settings, const Messages& messages) {
  TableDestination destination{.data = data};
  if (data != nullptr) {
    // Elements that no row reaches stay blank for the caller.
    for (int i = data->lower(); i <= data->upper(); ++i) data->set(i, "");
  }
  if (tessra::trim(file) == "*") {
    destination.iwu = tessra::stdout_;
  } else if (!tessra::is_blank(file)) {
    open_table_file(tessra::trim_right(file), bl_out, messages);
    destination.iwu = bl_out;
  }
  if (destination.exists() && tessra::is_blank(settings.wri)) settings.wri = settings.format.pri;
  return destination;
}

SegmentTables::SegmentTables(int ib, TableDestination destination, const Model& model,
                             const TraceRecords& records, const Settings& settings,
                             const Messages& messages)
    : model_(model),
      records_(records),
      units_(settings.units),
      messages_(messages),
      prints_(settings.reports.iprsd && messages.passes(tessra::Level::note)),
      destination_(destination) {
  if (writes())
    write_columns_ = parse_columns(settings.wri, TableKind::write, model, units_, messages);
  // Only the unit gets a header; the array holds pieces of rows alone.
  if (destination_.iwu) {
    tessra::write_line(*destination_.iwu, file_header(write_columns_, units_));
  }
  // Here iprsd alone decides, so the list is parsed even when the message level holds notes back.
  if (settings.reports.iprsd) {
    print_columns_ = parse_columns(settings.format.pri, TableKind::print, model, units_, messages);
  }
  if (prints_) {
    hdline_ = header_line(print_columns_, units_);
    messages.note(title_of(ib, model.bm(ib)));
    print_header();
  }
}

void SegmentTables::print_header() const {
  if (prints_) messages_.note(hdline_);
}

void SegmentTables::print_row(const TableRow& row) {
  if (!prints_) return;
  bool too_wide = false;
  messages_.note(
      joined(row_pieces(print_columns_, sources(row), TableKind::print, units_, &too_wide)));
  if (too_wide && !warned_of_width_) messages_.warning("Width of exponent field too small!");
  warned_of_width_ = warned_of_width_ || too_wide;
}

void SegmentTables::write_row(const TableRow& row) {
  if (!writes()) return;
  const LinePieces pieces = row_pieces(write_columns_, sources(row), TableKind::write, units_);
  if (destination_.iwu) tessra::write_line(*destination_.iwu, joined(pieces));
  for (const std::string& piece : pieces) {
    // Tested for every piece because store() gives up the array once it is full, possibly in the
    // middle of a row.
    if (destination_.data != nullptr) store(piece);
  }
}

RowSources SegmentTables::sources(const TableRow& row) const {
  const RaySegment& segment = records_.rs(row.ir);
  return {row, segment, records_.rs(segment.par), model_};
}

void SegmentTables::store(const std::string& piece) {
  tessra::CharArray& data = *destination_.data;
  // With 10 elements and 4 pieces a row, the third row stores two, warns at its third piece and
  // drops the array; output to a unit goes on.
  if (ndl_ == data.size()) {
    messages_.warning("Number of data lines exceeds size of output-data array!");
    destination_.data = nullptr;
    return;
  }
  const int length = static_cast<int>(piece.size());
  // A piece that is too long is still passed to set() after the warning and uses up an element.
  if (length > data.length()) {
    messages_.warning("Length of data string (" + i2c(length) +
                      ") exceeds length of output-data array!");
  }
  data.set(data.lower() + ndl_++, piece);
}

}  // namespace beamlay
