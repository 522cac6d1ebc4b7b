#include "tessra/free_form.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace tessra {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kSeparators = " \t\r\n,/";
constexpr std::size_t kNone = std::string_view::npos;

/// `text` without the plus sign that `from_chars` does not take; none unless a digit or a point
/// follows the sign, which also keeps out "inf" and "nan".
std::optional<std::string_view> number_start(std::string_view text) {
  const std::size_t sign_length = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  if (text.find_first_of("0123456789.") != sign_length) return std::nullopt;
  return text.substr(text.starts_with('+') ? 1 : 0);
}

/// Whether a real that is out of range lies below 1 in magnitude.
bool is_underflow(const std::string& number) {
  const std::size_t letter = std::min(number.find_first_of("eE"), number.size());
  const auto point = static_cast<double>(std::min(number.find('.'), letter));
  const auto first_digit = static_cast<double>(number.find_first_of("123456789"));
  const long exponent = letter < number.size() ? std::strtol(&number[letter + 1], nullptr, 10) : 0;
  return point - first_digit + static_cast<double>(exponent) < 0.;
}

void skip_blanks(std::string_view& rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
}

void skip_separator(std::string_view& rest) {
  skip_blanks(rest);
  if (rest.starts_with(',')) rest.remove_prefix(1);
}

std::string_view take_word(std::string_view& rest) {
  const std::string_view word = rest.substr(0, rest.find_first_of(kSeparators));
  rest.remove_prefix(word.size());
  return word;
}

/// The quoted text at the start of `rest`; none unless it is closed and a separator follows.
std::optional<std::string> take_quoted(std::string_view& rest) {
  const char quote = rest.front();
  std::string text;
  while (true) {
    const std::size_t closing = rest.find(quote, 1);
    if (closing == kNone) return std::nullopt;
    text += rest.substr(1, closing - 1);
    rest.remove_prefix(closing + 1);
    if (!rest.starts_with(quote)) break;
    text += quote;
  }
  if (!take_word(rest).empty()) return std::nullopt;
  return text;
}

std::optional<std::string> take_text(std::string_view& rest) {
  if (rest.starts_with('\'') || rest.starts_with('"')) return take_quoted(rest);
  return std::string(take_word(rest));
}

}  // namespace

std::optional<int> parse_integer(std::string_view text) {
  const std::optional<std::string_view> number = number_start(text);
  if (!number) return std::nullopt;
  const char* const end = number->data() + number->size();
  int value = 0;
  const auto [stop, error] = std::from_chars(number->data(), end, value);
  if (stop != end || error != std::errc{}) return std::nullopt;
  return value;
}

std::optional<double> parse_real(std::string_view text) {
  const std::optional<std::string_view> start = number_start(text);
  if (!start) return std::nullopt;
  std::string number(*start);
  if (const std::size_t letter = number.find_first_of("dD"); letter != kNone) number[letter] = 'e';
  const char* const end = number.data() + number.size();
  double value = 0.;
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  if (stop != end || (error != std::errc{} && !is_underflow(number))) return std::nullopt;
  return value;
}

template <class T, class Take>
ReadStatus FreeFormReader::read_item(T& value, Take take) {
  skip_blanks(rest_);
  if (rest_.empty()) return ReadStatus::end;
  if (rest_.front() == '/') return ReadStatus::ok;
  if (rest_.front() != ',') {
    std::optional<T> item = take(rest_);
    if (!item) return ReadStatus::failed;
    value = std::move(*item);
  }
  skip_separator(rest_);
  return ReadStatus::ok;
}

ReadStatus FreeFormReader::read(int& value) {
  return read_item(value, [](std::string_view& rest) { return parse_integer(take_word(rest)); });
}

ReadStatus FreeFormReader::read(double& value) {
  return read_item(value, [](std::string_view& rest) { return parse_real(take_word(rest)); });
}

ReadStatus FreeFormReader::read(std::string& value) {
  return read_item(value, take_text);
}

ReadStatus FreeFormReader::read(std::span<double> values) {
  for (double& value : values) {
    if (const ReadStatus status = read(value); status != ReadStatus::ok) return status;
  }
  return ReadStatus::ok;
}

}  // namespace tessra
