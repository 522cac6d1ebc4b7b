// Reading a text from left to right.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillo {

/// The part of a text that is yet to be read. It never moves past the end: a request for more than
/// is left takes what is left.
class TextCursor {
 public:
  /// `text` must outlive the cursor and the views that it returns.
  explicit TextCursor(std::string_view text) : rest_(text) {}

  std::string_view rest() const { return rest_; }
  bool at_end() const { return rest_.empty(); }

  /// Whether the next character is one of `set`.
  bool at(std::string_view set) const { return !at_end() && set.find(rest_.front()) != set.npos; }

  std::string_view take(std::size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::string_view take_while(std::string_view set) { return take(rest_.find_first_not_of(set)); }
  std::string_view take_until(std::string_view set) { return take(rest_.find_first_of(set)); }

  /// Passes the next `end` and returns what stood before it. Without one the cursor stays.
  std::optional<std::string_view> take_through(char end) {
    const std::size_t position = rest_.find(end);
    if (position == rest_.npos) return std::nullopt;
    return take(position + 1).substr(0, position);
  }

  /// Passes the next character if it is `character`.
  bool skip(char character) { return rest_.starts_with(character) && !take(1).empty(); }

 private:
  std::string_view rest_;
};

}  // namespace quillo
