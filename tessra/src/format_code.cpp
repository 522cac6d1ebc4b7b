#include "format_code.hpp"

#include <algorithm>

#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace tessra {
namespace {

/// Cuts `text` in front of its first `a` or `b` and returns what was cut off.
std::string_view split_off(std::string_view& text, char a, char b) {
  const auto mark =
      std::find_if(text.begin(), text.end(), [=](char c) { return c == a || c == b; });
  const std::string_view tail(mark, text.end());
  text.remove_suffix(tail.size());
  return tail;
}

std::optional<Notation> notation_of(char letter) {
  if (letter == 'F' || letter == 'f') return Notation::fixed;
  if (letter == 'S' || letter == 's') return Notation::scientific;
  if (letter == 'E' || letter == 'e') return Notation::engineering;
  return std::nullopt;
}

SignFlag take_sign_flag(std::string_view& text) {
  if (!text.starts_with('+') && !text.starts_with('-')) return SignFlag::nothing;
  const SignFlag flag = text.front() == '+' ? SignFlag::plus : SignFlag::blank;
  text.remove_prefix(1);
  return flag;
}

/// Reads a width or a number of digits. An empty field is fine and leaves `count` as it is.
template <class Count>
bool read_count(std::string_view field, Count& count) {
  if (field.empty()) return true;
  const std::optional<int> number = parse_integer(trim(field));
  if (!number || *number < 0) return false;
  count = *number;
  return true;
}

bool read_point_part(std::string_view part, RealCode& code) {
  if (part.empty()) return true;
  code.point = part.front() == '.' ? Point::shown : Point::without_trailing_zeros;
  return read_count(part.substr(1), code.digits);
}

bool read_exponent_part(std::string_view part, RealCode& code) {
  if (part.empty()) return true;
  code.exponent_text = part.substr(1);
  const std::string_view number = code.exponent_text.substr(code.exponent_text.starts_with('+'));
  if (number.empty()) return code.notation != Notation::fixed;
  code.exponent_number = parse_integer(trim(number));
  return code.exponent_number.has_value();
}

}  // namespace

std::optional<RealCode> parse_real_code(std::string_view text) {
  while (!text.empty() && !notation_of(text.front())) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  RealCode code;
  code.notation = *notation_of(text.front());
  code.markup = text.front() >= 'a';
  text.remove_prefix(1);
  code.sign = take_sign_flag(text);
  const bool readable = read_exponent_part(split_off(text, 'e', 'E'), code) &&
                        read_point_part(split_off(text, '.', '*'), code) &&
                        read_count(text, code.width);
  return readable ? std::optional(code) : std::nullopt;
}

std::optional<IntegerCode> parse_integer_code(std::string_view text) {
  text = trim_left(text);
  if (!text.starts_with('I') && !text.starts_with('i')) return std::nullopt;
  IntegerCode code;
  code.markup = text.front() == 'i';
  text.remove_prefix(1);
  code.sign = take_sign_flag(text);
  const std::size_t point = text.find('.');
  if (!read_count(text.substr(0, point), code.width)) return std::nullopt;
  if (point == std::string_view::npos) return code;
  if (!code.width || !read_count(text.substr(point + 1), code.least_digits)) return std::nullopt;
  return code;
}

}  // namespace tessra
