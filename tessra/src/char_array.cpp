#include "tessra/char_array.hpp"

#include <algorithm>

#include "tessra/text.hpp"

namespace tessra {
namespace {

int longest_of(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return static_cast<int>(longest);
}

}  // namespace

CharArray::CharArray(std::initializer_list<std::string_view> lines)
    : CharArray(std::vector<std::string>(lines.begin(), lines.end())) {}

CharArray::CharArray(const std::vector<std::string>& lines) : CharArray(longest_of(lines), lines) {}

CharArray::CharArray(int length, const std::vector<std::string>& lines)
    : length_(std::max(length, 0)) {
  for (const std::string& line : lines) append(line);
}

CharArray CharArray::blank(int length, int count) {
  CharArray array(length);
  array.lines_.set_bounds(1, count);
  return array;
}

void CharArray::set(int i, std::string_view line) {
  lines_(i) = stored(line);
}

void CharArray::append(std::string_view line) {
  lines_.append(stored(line));
}

bool CharArray::try_set_bounds(int lower, int upper, std::string_view fill) {
  return lines_.try_set_bounds(lower, upper, stored(fill));
}

std::string CharArray::stored(std::string_view line) const {
  return cut_to(line, static_cast<std::size_t>(length_));
}

}  // namespace tessra
