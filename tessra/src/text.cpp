/*
 * Trims, pads, compares, splits and searches text. Only the space counts as blank when trimming
 * and padding, and only the 26 unaccented letters change case. Results of type string_view point
 * into the caller's text, which must outlive them, while results of type string are copies.
 */
#include "tessra/text.hpp"

#include <algorithm>

namespace tessra {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// `text` with the 26 letters that begin at `from` replaced by those that begin at `to`.
std::string with_letters_moved(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& c : result) {
    if (from <= c && c <= from + ('z' - 'a')) c = static_cast<char>(c - from + to);
  }
  return result;
}

}  // namespace

std::string_view trim_left(std::string_view text) {
  // For text of blanks only, npos is brought down to the size, which gives an empty view instead
  // of an exception from substr.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view trim_right(std::string_view text) {
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

std::string_view trim(std::string_view text) {
  return trim_left(trim_right(text));
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(' ') == kNone;
}

std::string padded(std::string_view text, std::size_t length) {
  std::string result(text.substr(0, length));
  result.resize(length, ' ');
  return result;
}

std::string cut_to(std::string_view text, std::size_t length) {
  return std::string(trim_right(text.substr(0, length)));
}

// The shorter text counts as filled up with blanks, so "a" and "a  " are equal.
int compare_padded(std::string_view a, std::string_view b) {
  const std::size_t length = std::max(a.size(), b.size());
  return padded(a, length).compare(padded(b, length));
}

std::vector<std::string_view> split_words(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  for (std::size_t start = text.find_first_not_of(separators); start != kNone;) {
    // For the last word end is npos: substr cuts the length to what is left, and the next search
    // returns npos and ends the loop.
    const std::size_t end = text.find_first_of(separators, start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return words;
}

std::string c2u(std::string_view str) {
  return with_letters_moved(str, 'a', 'A');
}

std::string c2l(std::string_view str) {
  return with_letters_moved(str, 'A', 'a');
}

// Gives the position, counted from 1, of the first el outside quotes, or 0. In 'a,b',c the comma
// at index 2 lies within the quotes closed at index 4, so the search resumes at 5 and the result
// is 6.
int findel(std::string_view str, std::string_view el) {
  std::size_t start = 0;
  for (std::size_t found = str.find(el); found != kNone;) {
    const std::size_t quote = str.substr(0, found + 1).find_first_of("'\"", start);
    if (quote == kNone) return static_cast<int>(found) + 1;
    const std::size_t closing = str.find(str[quote], quote + 1);
    // An unclosed quote before el gives minus the quote's character code; if el itself begins with
    // that quote, it counts as found.
    if (closing == kNone) return found > quote ? -str[quote] : static_cast<int>(found) + 1;
    start = closing + 1;
    if (found < start) found = str.find(el, start);
  }
  return 0;
}

}  // namespace tessra
