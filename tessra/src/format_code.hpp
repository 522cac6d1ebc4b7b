// The little language of number formats; docs/number-formats.md describes it.
#pragma once

#include <optional>
#include <string_view>

namespace tessra {

/// What stands in front of a number that is not negative.
enum class SignFlag { nothing, plus, blank };

enum class Notation { fixed, scientific, engineering };

enum class Point { absent, shown, without_trailing_zeros };

struct RealCode {
  Notation notation = Notation::fixed;
  bool markup = false;  ///< The letter is in lower case.
  SignFlag sign = SignFlag::nothing;
  std::optional<int> width;  ///< Positions for the integer digits.
  Point point = Point::absent;
  int digits = 0;                  ///< Decimals, or significant digits.
  std::string_view exponent_text;  ///< What follows the exponent letter; a view into the code.
  /// Its number: the power of ten for fixed point, else the least number of exponent digits.
  std::optional<int> exponent_number;

  /// Whether `digits` are significant digits, and `width` a number of leading blanks.
  [[nodiscard]] bool counts_significant_digits() const {
    return notation == Notation::engineering && width && *width < 3;
  }
};

struct IntegerCode {
  bool markup = false;  ///< The letter is in lower case.
  SignFlag sign = SignFlag::nothing;
  std::optional<int> width;  ///< Positions for the digits.
  int least_digits = 0;
};

/// None when the code, which has no trailing blanks, cannot be read.
std::optional<RealCode> parse_real_code(std::string_view text);
std::optional<IntegerCode> parse_integer_code(std::string_view text);

}  // namespace tessra
