/*
 * Lets callers read and write text files by unit number. The shared state holds one entry for an
 * open unit, either an OutputFile or a LineReader, while the standard units are handled without an
 * entry. A caller takes a free number from gun, opens a file on it, and then reads or writes by
 * that number. Using a unit in a direction it is not open for is fatal, but flushing or closing
 * one that is not open does nothing.
 */
#include "tessra/units.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "state.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/number_text.hpp"

namespace tessra {
namespace {

bool is_standard(int unit) {
  return unit == stdin_ || unit == stdout_ || unit == stderr_;
}

/// The file on `unit`, if it is open as a `File`.
template <class File>
File* file_on(UnitTable& units, int unit) {
  // A unit open the other way also gives null, as get_if checks which type the entry holds.
  const auto entry = units.files.find(unit);
  return entry == units.files.end() ? nullptr : std::get_if<File>(&entry->second);
}

OutputFile* output_on(UnitTable& units, int unit) {
  return unit == stdout_ ? &units.standard_output : file_on<OutputFile>(units, unit);
}

void write_to_standard_error(std::string_view text) {
  // Keeps the order when both streams go to one place. Should this fail, the next checked flush
  // reports it, so that the text at hand is not lost.
  std::fflush(stdout);
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stderr);
}

std::optional<std::string> next_line(LineReader& reader, int unit) {
  std::optional<std::string> line = reader.read_line();
  if (reader.failed()) fatal("Cannot read from unit " + std::to_string(unit) + "!");
  return line;
}

}  // namespace

int gun(const GunOptions& options) {
  const CallScope scope("GUN");
  UnitTable& units = state().units;
  if (options.start) {
    // Until a number has been handed out, a start below the initial 10 cannot repeat one, so it
    // gives no warning.
    if (*options.start < units.next_unit && units.any_handed_out) {
      msg(Level::warning, "New start value is <= then already assigned unit number(s)!");
    }
    units.next_unit = *options.start;
  }
  // One less than the largest int, so that neither ++unit nor unit + 1 can overflow.
  const int last = std::min(options.last, std::numeric_limits<int>::max() - 1);
  for (int unit = std::max(units.next_unit, 0); unit <= last; ++unit) {
    if (unit_is_open(unit)) continue;
    // The number is not reserved: the next search merely starts above it. A later call with a
    // lower start can return it again while no file is open on it.
    units.next_unit = unit + 1;
    units.any_handed_out = true;
    return unit;
  }
  fatal("No unused unit found in range from " + i2c(units.next_unit) + " to " + i2c(options.last) +
        "!");
}

void open_unit(int unit, std::string_view path, const OpenOptions& options) {
  const std::string cannot_open = "Cannot open file '" + std::string(path) + "'";
  if (unit < 0 || is_standard(unit)) {
    fatal(cannot_open + " on unit " + std::to_string(unit) + "!", {.exitproc = options.exitproc});
  }
  // The former file must go first: emplace leaves an existing entry as it is, so the new file
  // would be dropped. It also means that the unit stays closed if the opening below fails.
  close_unit(unit);
  auto& files = state().units.files;
  if (options.access == Access::write) {
    files.emplace(unit, OutputFile(path, options.exitproc));
  } else if (std::optional<LineReader> reader = LineReader::open(path)) {
    files.emplace(unit, std::move(*reader));
  } else {
    fatal(cannot_open + " for reading!", {.exitproc = options.exitproc});
  }
}

bool unit_is_open(int unit) {
  return is_standard(unit) || state().units.files.contains(unit);
}

std::optional<std::string> unit_path(int unit) {
  const auto& files = state().units.files;
  const auto entry = files.find(unit);
  if (entry == files.end()) return std::nullopt;
  return std::visit([](const auto& file) { return file.path(); }, entry->second);
}

void write_text(int unit, std::string_view text) {
  if (unit == stderr_) {
    write_to_standard_error(text);
  } else if (OutputFile* file = output_on(state().units, unit)) {
    file->write(text);
  } else {
    fatal("Unit " + std::to_string(unit) + " is not open for writing!");
  }
}

void write_line(int unit, std::string_view text) {
  write_text(unit, text);
  write_text(unit, "\n");
}

std::optional<std::string> read_line(int unit) {
  if (unit == stdin_) {
    // The reader lasts for one call only, so the place reached in the input must survive outside
    // it; the next call goes on with the following line.
    LineReader keyboard = LineReader::standard_input();
    return next_line(keyboard, unit);
  }
  auto* reader = file_on<LineReader>(state().units, unit);
  if (reader == nullptr) fatal("Unit " + std::to_string(unit) + " is not open for reading!");
  return next_line(*reader, unit);
}

void flush_unit(int unit) {
  // Readers are passed over silently, which lets the routine that runs at exit call this for all
  // entries in the table.
  if (OutputFile* file = output_on(state().units, unit)) file->flush();
}

void close_unit(int unit) {
  UnitTable& units = state().units;
  // Closing explicitly brings out a failed last write here, before the entry is destroyed.
  if (auto* file = file_on<OutputFile>(units, unit)) file->close();
  units.files.erase(unit);
}

}  // namespace tessra
