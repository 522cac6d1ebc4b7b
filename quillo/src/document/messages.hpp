// The library's message front end.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "tessra/message_front_end.hpp"

namespace quillo {

/// The library's exit routine: closes the document before a fatal message ends the process.
void exitsr();

/// The error for a file that was to be read.
std::string missing_file_text(std::string_view file);

/// The library's message filter, and the errors that several routines share.
class Messages : public tessra::MessageFrontEnd {
 public:
  Messages() : MessageFrontEnd(exitsr) {}

  /// Whether all the given `values` can stand in a document (see `is_writable`); reports one error
  /// if not.
  [[nodiscard]] bool check_writable(std::initializer_list<std::optional<double>> values) const;
  /// The error of `check_writable`.
  void not_writable() const;
};

}  // namespace quillo
