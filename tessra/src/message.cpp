#include "tessra/message.hpp"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "state.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace tessra {
namespace {

constexpr int kFatalExitStatus = 3;
constexpr std::size_t kHeaderWidth = 80;
constexpr std::string_view kLineSeparator = "\\\\";
constexpr std::string_view kIndent = "     ";
constexpr std::string_view kBellAndBold = "\a\033[1m";
constexpr std::string_view kBoldOff = "\033[m";

using Names = std::span<const std::string_view>;

/// The units that get a copy of one message.
struct Destination {
  std::optional<int> file;
  std::optional<int> screen;

  /// Writes `text` to both; `before` and `after` frame it on the screen only.
  void write(std::string_view text, bool end_line, std::string_view before = {},
             std::string_view after = {}) const {
    const std::string_view end = end_line ? "\n" : "";
    if (file) write_text(*file, std::string(text).append(end));
    if (screen) write_text(*screen, std::string(before).append(text).append(after).append(end));
  }
};

Destination destination_of(Level level, std::optional<int> asked, const State& library) {
  const bool is_note = level == Level::note;
  const int unit =
      asked.value_or(is_note ? library.message_units.u_norm : library.message_units.u_werm);
  Destination destination;
  for (const auto& [number, file] : library.units.files) {
    const bool is_named = unit == number || unit == -number;
    if (is_named && std::holds_alternative<OutputFile>(file)) destination.file = number;
  }
  if (unit < 0 || !destination.file) destination.screen = is_note ? stdout_ : stderr_;
  return destination;
}

void write_lines(const Destination& to, std::string_view text, std::string_view prefix,
                 bool advance) {
  // With a separator behind the text every line has one. A lone backslash at the end pairs up with
  // it and is dropped.
  const std::string lines = std::string(text).append(kLineSeparator);
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = lines.find(kLineSeparator, start);
    to.write(std::string(prefix).append(lines, start, end - start), advance || end < text.size());
    start = end + kLineSeparator.size();
  }
}

/// Writes `line` followed by " called by ..." for each of `callers`, wrapped at the header width.
void write_chain(const Destination& to, std::string line, Names callers) {
  for (const std::string_view caller : callers) {
    const std::string piece = std::string(" called by ").append(caller);
    if (line.size() + piece.size() > kHeaderWidth) {
      to.write(line, true, kBellAndBold);
      line = kIndent.substr(1);
    }
    line += piece;
  }
  to.write(line + ":", true, kBellAndBold, kBoldOff);
}

/// How the header of a message begins.
struct Heading {
  std::string_view alone;        ///< Outside all routines.
  std::string_view before_name;  ///< In front of the innermost routine's name.
};

Heading heading_of(Level level) {
  if (level == Level::warning) return {" *** WARNING *** ", " *** WARNING from "};
  if (level == Level::error) return {" *** ERROR *** ", " *** ERROR in "};
  return {" *** FATAL ERROR *** ", " *** FATAL ERROR in "};
}

void write_header(const Destination& to, Level level, Names chain) {
  const Heading heading = heading_of(level);
  if (chain.empty()) {
    to.write(heading.alone, true, kBellAndBold, kBoldOff);
  } else {
    write_chain(to, std::string(heading.before_name).append(chain.front()), chain.subspan(1));
  }
}

void write_message(Level level, std::string_view text, const MsgOptions& options,
                   const State& library) {
  const Destination to = destination_of(level, options.unit, library);
  if (level != Level::note) write_header(to, level, library.call_chain.names());
  write_lines(to, text, level == Level::note ? "" : kIndent, options.advance);
}

void report_illegal_type(int type, std::string_view text, const MsgOptions& options,
                         const State& library) {
  const Destination to = destination_of(Level::error, options.unit, library);
  write_chain(to, " *** ERROR in MSG", library.call_chain.names());
  to.write(std::string(kIndent) + "Illegal type '" + i2c(type) + "' in call to MSG.", true);
  to.write(trim_right(text), true);
}

/// The one place where the process ends.
[[noreturn]] void end_process(Stage& stage) {
  if (std::exchange(stage, Stage::exiting) != Stage::exiting) std::exit(kFatalExitStatus);
  // `exit` is already under way and must not be called from within itself.
  std::fflush(nullptr);
  std::_Exit(kFatalExitStatus);
}

}  // namespace

MessageUnits& message_units() {
  return state().message_units;
}

void msg(Level type, std::string_view text, const MsgOptions& options) {
  msg(static_cast<int>(type), text, options);
}

void msg(int type, std::string_view text, const MsgOptions& options) {
  if (options.skip) return;
  const auto level = static_cast<Level>(type);
  if (level == Level::fatal) fatal(text, options);
  if (level < Level::note || level > Level::fatal) {
    report_illegal_type(type, text, options, state());
  } else {
    write_message(level, text, options, state());
  }
}

void fatal(std::string_view text, const MsgOptions& options) {
  State& library = state();
  write_message(Level::fatal, text, options, library);
  if (options.exitproc != nullptr && library.stage == Stage::running) {
    library.stage = Stage::in_exit_routine;
    options.exitproc();
  }
  end_process(library.stage);
}

}  // namespace tessra
