#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/messages.hpp"
#include "reader/locator.hpp"
#include "tessra/char_array.hpp"
#include "tessra/files.hpp"

namespace beamlay {

/// The lines of a file or of a character array, one after the other.
class DataSource {
 public:
  /// The file `name`, which may stand for standard input or a command-line argument. None, after an
  /// error message, when it cannot be read. `include_line` is the line that asks for it, if any.
  static std::optional<DataSource> file(std::string_view name, const Messages& messages,
                                        const std::optional<Locator>& include_line = {});
  /// `ca` must outlive the source. `name` may be blank.
  static DataSource array(const tessra::CharArray& ca, std::string_view name,
                          const Messages& messages);
  /// Data that only put the origin back.
  static DataSource no_data(const Messages& messages);

  /// Prints a note on what is being read.
  void announce() const;
  /// None at the end of the data. A failure is fatal.
  std::optional<std::string> next_line();
  /// The line handed out last. Valid while the source stays where it is.
  Locator locator() const { return locator(count_); }

 private:
  DataSource(const Messages& messages, std::string src)
      : messages_(&messages), src_(std::move(src)) {}
  Locator locator(long long number) const;
  std::optional<std::string> next_file_line();

  const Messages* messages_;
  std::string src_;  ///< Names the source at the end of a locator.
  std::optional<tessra::LineReader> file_;
  const tessra::CharArray* array_ = nullptr;
  long long count_ = 0;
};

}  // namespace beamlay
