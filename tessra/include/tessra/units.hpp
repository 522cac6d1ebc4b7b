// Files by unit number. A unit stays open until it is closed or the process ends. A failure to
// open, write or close one is fatal, at the end of the process too; so is the use of a unit that
// is not open for that purpose.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tessra/files.hpp"

namespace tessra {

inline constexpr int stdin_ = 5;   ///< The unit of standard input, always open.
inline constexpr int stdout_ = 6;  ///< The unit of standard output, always open.
inline constexpr int stderr_ = 0;  ///< The unit of standard error, always open.

struct GunOptions {
  /// The first number to try; default one above the number handed out last, at first 10.
  /// Going back below that gives a warning.
  std::optional<int> start{};
  /// The last number to try.
  int last = 99;
};

/// The next unit number that is not open. Numbers rise and are not handed out again; none left is
/// fatal. For a short-lived file use `OutputFile` or `LineReader`, which need no number.
int gun(const GunOptions& options = {});

/// What a unit is opened for.
enum class Access { write, read };

struct OpenOptions {
  Access access = Access::write;   ///< For writing, the file is created or emptied.
  ExitRoutine exitproc = nullptr;  ///< Called after a failure to open or write the file.
};

/// Opens the file `path` on `unit`, closing what was open there. The unit must be positive and
/// not that of a standard stream.
void open_unit(int unit, std::string_view path, const OpenOptions& options = {});

/// Whether `unit` is open.
bool unit_is_open(int unit);

/// The path under which `unit` was opened; none for a closed unit and the standard streams.
std::optional<std::string> unit_path(int unit);

/// Writes `text` to `unit` and leaves the line open.
void write_text(int unit, std::string_view text);

/// Writes `text` to `unit` and ends the line.
void write_line(int unit, std::string_view text = {});

/// The next line of `unit`, or none at the end of the input.
std::optional<std::string> read_line(int unit);

/// Hands what `unit` has buffered to the system. Does nothing unless it is open for writing.
void flush_unit(int unit);

/// Closes `unit`. Does nothing for a closed unit and the standard streams.
void close_unit(int unit);

}  // namespace tessra
