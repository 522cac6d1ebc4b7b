/*
 * Turns numbers and outside texts into characters that can stand in PostScript code, each function
 * for one kind of place.
 */
#include "document/postscript_text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tessra/number_text.hpp"

namespace quillo {
namespace {

constexpr double kLargestOperand = 1e30;

// The unsigned parameter matters: as a negative char, a code from 128 on would count as a control
// character.
bool is_control(unsigned char c) {
  return c < ' ' || c == 127;
}

/// The last `count` digits of `c`, each of `bits` bits.
std::string digits_of(unsigned char c, int count, int bits) {
  // Digits come out highest first: code 10 with three digits of 3 bits gives 012.
  std::string digits;
  while (count-- > 0) digits += "0123456789abcdef"[(c >> (count * bits)) % (1 << bits)];
  return digits;
}

}  // namespace

// NaN fails the comparison too.
bool is_writable(double x) {
  return std::abs(x) <= kLargestOperand;
}

std::string i2c(int n, std::string_view fmt) {
  return tessra::i2c(n, fmt);
}

std::string degrees_text(double radians) {
  return tessra::r2c(radians / (std::numbers::pi / 180.), "F*6");
}

std::string escaped_string(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (is_control(c) || c == '(' || c == ')' || c == '\\') escaped += '\\';
    if (is_control(c)) {
      // All three octal digits are needed, or a digit that follows in the text could be read as
      // part of the code.
      escaped += digits_of(c, 3, 3);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string comment_text(std::string_view text) {
  std::string comment(text);
  std::ranges::replace_if(comment, is_control, ' ');
  return comment;
}

std::string name_text(std::string_view text) {
  // The "#" is listed itself, so different texts cannot yield the same name: "a b" becomes
  // "a#20b", and "a#20b" becomes "a#2320b".
  constexpr std::string_view kReserved = " ()<>[]{}/%#";
  std::string name;
  for (const char c : text) {
    // Codes from 128 on can start a binary token.
    const bool is_ascii = static_cast<unsigned char>(c) < 128;
    if (is_ascii && !is_control(c) && kReserved.find(c) == kReserved.npos) {
      name += c;
    } else {
      name += '#' + digits_of(c, 2, 4);
    }
  }
  return name;
}

}  // namespace quillo
