// The message writer, through which every note, warning and error of all libraries goes.
#pragma once

#include <optional>
#include <string_view>

#include "tessra/units.hpp"

namespace tessra {

/// How grave a message is. A fatal one ends the process with exit status 3.
enum class Level { note = 0, warning = 1, error = 2, fatal = 3 };

/// The units to which messages go when the caller names none.
struct MessageUnits {
  int u_norm = stdout_;  ///< Notes.
  int u_werm = stderr_;  ///< Warnings, errors and fatal errors.
};

/// The process-wide message units, to read or to change.
MessageUnits& message_units();

struct MsgOptions {
  /// Destination; default `u_norm` for notes, else `u_werm`. `stdout_` and `stderr_` both mean the
  /// screen: standard output for notes, standard error for the rest. A negative number asks for
  /// the screen as well as unit |unit|. A message for a unit that is not open goes to the screen.
  std::optional<int> unit{};
  /// Called after a fatal message, before the process ends. A second fatal message, raised from
  /// within an exit routine, ends the process without calling any.
  ExitRoutine exitproc = nullptr;
  /// Do nothing at all, even for a fatal message.
  bool skip = false;
  /// False leaves the last line open, so that the next output continues it.
  bool advance = true;
};

/// Writes a message. Two backslashes in `text` (`"\\\\"` in source code) separate its lines. Notes
/// are written as they are; the other levels get a header with the call chain and indented lines.
void msg(Level type, std::string_view text, const MsgOptions& options = {});

/// The same with the level as a number, 0 to 3. Any other number is reported as an error.
void msg(int type, std::string_view text, const MsgOptions& options = {});

/// `msg(Level::fatal, ...)` in a form that the compiler knows not to return; `skip` has no effect.
[[noreturn]] void fatal(std::string_view text, const MsgOptions& options = {});

}  // namespace tessra
