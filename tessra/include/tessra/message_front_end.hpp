// A library's own way to the message writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tessra/message.hpp"

namespace tessra {

/// The filter that lets notes, warnings and errors pass.
inline constexpr std::string_view kAllLevels = "nwe";

/// Options of a message under a filter.
struct ReportOptions {
  /// Unit that takes the message instead of the terminal (negative: as well as the terminal). It
  /// also gets the messages that the filter holds back. Default: the terminal.
  std::optional<int> unit{};
  /// Whether the last line of the message is ended.
  bool advance = true;
};

/// A filter for a library's messages, and the way to close that library down after a fatal one.
/// Two backslashes in a text (`"\\\\"` in source code) separate its lines.
class MessageFrontEnd {
 public:
  /// All levels pass at first. `exitproc` is called after a fatal message.
  explicit MessageFrontEnd(ExitRoutine exitproc = nullptr) : exitproc_(exitproc) {}

  /// Lets the levels pass whose letters n, w, e stand among the first three of `prt`, in any case.
  void set_filter(std::string_view prt);
  /// Whether the filter lets `level` pass. Fatal errors always do.
  [[nodiscard]] bool passes(Level level) const;

  /// While `silenced`, only `fatal` writes anything, even to a unit.
  void set_silenced(bool silenced) { silenced_ = silenced; }
  [[nodiscard]] bool silenced() const { return silenced_; }

  /// Reports a note (`type` 0), warning (1), error (2) or fatal error (3).
  void report(int type, std::string_view text, const ReportOptions& options = {}) const;
  void note(std::string_view text, const ReportOptions& options = {}) const {
    report(0, text, options);
  }
  void warning(std::string_view text) const { report(1, text); }
  void error(std::string_view text) const { report(2, text); }
  [[noreturn]] void fatal(std::string_view text) const;

  /// For files, whose failures are fatal as well.
  [[nodiscard]] ExitRoutine exit_routine() const { return exitproc_; }

 private:
  std::string prt_{kAllLevels};  // The letters of the levels that pass.
  bool silenced_ = false;
  ExitRoutine exitproc_;
};

}  // namespace tessra
