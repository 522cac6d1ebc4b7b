// The library's message front end.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "quillo/output.hpp"

namespace quillo {

/// The library's exit routine: closes the document before a fatal message ends the process.
void exitsr();

/// Filters messages and hands them to Tessra's message writer.
struct Messages {
  std::string prt_ = "nwe";  ///< Letters of the levels that are printed; fatal errors always are.
  bool nomsg = false;        ///< Silences everything that `report` is given.

  /// Takes the filter from the first three characters of `letters`, in any case.
  void set_filter(std::string_view letters);

  void report(int type, std::string_view text, const MessageOptions& options = {}) const;
  void note(std::string_view text) const { report(0, text); }
  void warning(std::string_view text) const { report(1, text); }
  void error(std::string_view text) const { report(2, text); }
  /// Never silenced, since the caller cannot go on.
  [[noreturn]] void fatal(std::string_view text) const;

  /// The error for a file that was to be read.
  void file_not_found(std::string_view file) const;

  /// Whether all the given `values` can stand in a document (see `is_writable`); reports one error
  /// if not.
  [[nodiscard]] bool check_writable(std::initializer_list<std::optional<double>> values) const;
  /// The error of `check_writable`.
  void not_writable() const;
};

}  // namespace quillo
