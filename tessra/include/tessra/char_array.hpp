#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tessra/array.hpp"

namespace tessra {

/// Lines of text of one declared length, numbered from 1 unless given other bounds. A line is cut
/// to that length when it is stored, and is kept without trailing blanks.
///
///     CharArray data{"b 0, 0, 1", "c r, 100, 0"};  // as long as its longest line
///     CharArray wide(128, {"b 0, 0, 1"});          // length 128
///     CharArray table = CharArray::blank(80, 20);  // 20 empty lines of length 80
class CharArray {
 public:
  /// An unallocated array of length 0.
  CharArray() = default;
  /// These lines; the declared length is that of the longest.
  CharArray(std::initializer_list<std::string_view> lines);
  /// These lines; the declared length is that of the longest.
  explicit CharArray(const std::vector<std::string>& lines);
  /// These lines with the declared length `length`. Without lines the array is unallocated.
  explicit CharArray(int length, const std::vector<std::string>& lines = {});
  /// `count` empty lines of the declared length `length`.
  static CharArray blank(int length, int count);

  /// The declared length of a line, in characters.
  [[nodiscard]] int length() const { return length_; }
  /// The number of lines.
  [[nodiscard]] int size() const { return lines_.size(); }
  [[nodiscard]] bool empty() const { return lines_.empty(); }
  [[nodiscard]] int lower() const { return lines_.lower(); }
  [[nodiscard]] int upper() const { return lines_.upper(); }
  /// Whether the array has been given bounds, if only empty ones.
  [[nodiscard]] bool allocated() const { return lines_.allocated(); }

  /// Line `i`, without trailing blanks.
  const std::string& operator()(int i) const { return lines_(i); }
  [[nodiscard]] const std::string* begin() const { return lines_.begin(); }
  [[nodiscard]] const std::string* end() const { return lines_.end(); }

  /// Replaces line `i`.
  void set(int i, std::string_view line);
  /// Adds a line behind the last.
  void append(std::string_view line);
  /// Gives the array new bounds, as `Array::try_set_bounds` does.
  [[nodiscard]] bool try_set_bounds(int lower, int upper, std::string_view fill = {});

 private:
  [[nodiscard]] std::string stored(std::string_view line) const;

  int length_ = 0;
  Array<std::string> lines_;
};

}  // namespace tessra
