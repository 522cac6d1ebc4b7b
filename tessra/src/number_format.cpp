#include "number_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "tessra/comparison.hpp"
#include "tessra/free_form.hpp"
#include "tessra/message.hpp"

namespace tessra {
namespace {

constexpr int kLongestText = 64;

int length_of(std::string_view text) {
  return static_cast<int>(text.size());
}

/// `digits` with zeros in front, to make at least `count` of them.
std::string zero_filled(std::string digits, int count) {
  const int zeros = std::clamp(count - length_of(digits), 0, kLongestText);
  digits.insert(0, static_cast<std::size_t>(zeros), '0');
  return digits;
}

/// `number` behind `padding` blanks, which in markup are as wide as a digit. Only blanks give way
/// to the length of a text: a number that is cut is a wrong number.
std::string padded_in_front(std::string number, int padding, bool markup) {
  if (padding <= 0) return number;
  const std::string_view blank = markup ? "\\9" : " ";
  const int room = (kLongestText - length_of(number)) / length_of(blank);
  std::string text;
  for (int i = 0; i < std::min(padding, room); ++i) text += blank;
  return text + number;
}

[[noreturn]] void too_many_digits(Notation notation) {
  fatal(notation == Notation::fixed ? "Too many digits for fixed-point notation!"
                                    : "Too many digits!");
}

/// A real as text, before sign and padding.
struct Digits {
  std::string mantissa;  ///< Always with its point.
  std::string exponent;  ///< Without its letter; empty for none.
};

/// The value d.ddd × 10^exponent.
struct Decimal {
  std::string digits;  ///< Without the point.
  int exponent = 0;
};

/// `magnitude` rounded to `count` significant digits; without a count, as many as tell it apart.
Decimal to_decimal(double magnitude, std::optional<int> count) {
  constexpr auto kFormat = std::chars_format::scientific;
  std::array<char, 2 * std::size_t{kLongestText}> buffer{};
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  char* const end = count ? std::to_chars(first, last, magnitude, kFormat, *count - 1).ptr
                          : std::to_chars(first, last, magnitude, kFormat).ptr;
  char* const letter = std::find(first, end, 'e');
  return {{first, std::remove(first, letter, '.')}, parse_integer({letter + 1, end}).value_or(0)};
}

/// The power of ten of the exact value of `magnitude`, which is d.ddd × 10^exponent with a first
/// digit d that is not 0. Any rounding may carry into the next power of ten: the shortest form that
/// reads back as the same double writes 1e59 for the double nearest to it, which lies below it.
/// Rounded to seventeen digits, only such a value shows as a 1 and zeros, and all its digits tell
/// which side of the power of ten it lies on.
int exact_exponent(double magnitude) {
  // The shortest form is the quickest to find, and its power of ten is the exact value's unless
  // it rounded up to that power. The powers from 1 to 1e22 are doubles of their own.
  constexpr int kLargestExactPower = 22;
  const Decimal shortest = to_decimal(magnitude, std::nullopt);
  if (shortest.digits != "1" ||
      (shortest.exponent >= 0 && shortest.exponent <= kLargestExactPower)) {
    return shortest.exponent;
  }
  const Decimal rounded = to_decimal(magnitude, 17);
  if (!rounded.digits.starts_with('1') ||
      rounded.digits.find_first_not_of('0', 1) != std::string::npos) {
    return rounded.exponent;
  }
  // A double has at most 767 significant digits.
  constexpr int kAllDigits = 767;
  std::array<char, kAllDigits + 16> buffer{};
  char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                  std::chars_format::scientific, kAllDigits - 1)
                        .ptr;
  char* const letter = std::find(buffer.data(), end, 'e');
  return parse_integer({letter + 1, end}).value_or(0);
}

/// How many digits stand before the point when the exponent shown is a multiple of `step`.
int integer_digits(int exponent, int step) {
  return (exponent % step + step) % step + 1;
}

std::string exponent_text(int exponent, const RealCode& code) {
  const std::string digits = std::to_string(std::abs(exponent));
  const int width = code.exponent_number.value_or(-1);
  if (width >= 0 && length_of(digits) > width) {
    msg(Level::warning, "Width of exponent field too small!");
  }
  const char* const sign = exponent < 0 ? "-" : code.exponent_text.starts_with('+') ? "+" : "";
  return sign + zero_filled(digits, std::max(width, 1));
}

Digits exponential_digits(double magnitude, const RealCode& code) {
  if (code.digits > kLongestText) too_many_digits(code.notation);
  const int step = code.notation == Notation::engineering ? 3 : 1;
  const bool significant = code.counts_significant_digits();
  const auto digit_count = [&](int before_point) {
    return significant ? std::max(code.digits, before_point) : before_point + code.digits;
  };

  Decimal decimal =
      to_decimal(magnitude, digit_count(integer_digits(exact_exponent(magnitude), step)));
  // Rounding may carry into the next power of ten. That moves the point, and only zeros follow.
  const int before_point = integer_digits(decimal.exponent, step);
  decimal.digits.resize(static_cast<std::size_t>(digit_count(before_point)), '0');
  decimal.digits.insert(static_cast<std::size_t>(before_point), ".");
  if (significant && before_point > std::max(code.digits, 1)) {
    msg(Level::warning, "Not enough room for significant digits!");
  }
  return {std::move(decimal.digits), exponent_text(decimal.exponent - before_point + 1, code)};
}

/// The exact value of `magnitude` / 10^shift rounded to `decimals` decimals, a tie to an even last
/// digit as `std::to_chars` does, in its fixed form. Dividing the double first would round once
/// more and show the digits of the quotient, which may differ from the value's own from the 16th
/// on.
std::string shifted_fixed(double magnitude, int shift, int decimals) {
  // A double has at most 1074 decimals and 309 integer digits.
  constexpr int kAllDecimals = 1074;
  std::array<char, kAllDecimals + 320> buffer{};
  char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                  std::chars_format::fixed, kAllDecimals)
                        .ptr;
  std::string digits(buffer.data(), end);
  const auto point = static_cast<std::int64_t>(digits.find('.'));
  digits.erase(static_cast<std::size_t>(point), 1);
  const auto first = static_cast<std::int64_t>(digits.find_first_not_of('0'));
  std::int64_t integer_digits = point - shift;  // Before the point once shifted.
  if (first >= 0 && integer_digits - first > kLongestText) too_many_digits(Notation::fixed);
  if (integer_digits < -decimals - 1 || first < 0) {
    digits = "0";  // Below half the last decimal.
    integer_digits = 1;
  } else if (integer_digits < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - integer_digits), '0');
    integer_digits = 1;
  }
  const auto kept = static_cast<std::size_t>(integer_digits + decimals);
  if (digits.size() <= kept) digits.resize(kept + 1, '0');
  const bool beyond_half = digits.find_first_not_of('0', kept + 1) != std::string::npos;
  const char next = digits[kept];
  const bool up = next > '5' || (next == '5' && (beyond_half || (digits[kept - 1] - '0') % 2 != 0));
  digits.resize(kept);
  std::size_t i = kept;
  for (; up && i > 0 && digits[i - 1] == '9'; --i) digits[i - 1] = '0';
  if (up && i == 0) {
    digits.insert(0, "1");
    ++integer_digits;
  } else if (up) {
    ++digits[i - 1];
  }
  const std::size_t zeros =
      std::min(digits.find_first_not_of('0'), static_cast<std::size_t>(integer_digits - 1));
  digits.erase(0, zeros);
  if (decimals > 0) digits.insert(static_cast<std::size_t>(integer_digits) - zeros, ".");
  return digits;
}

Digits fixed_digits(double magnitude, const RealCode& code) {
  if (code.digits > kLongestText || std::isinf(magnitude)) too_many_digits(code.notation);
  Digits digits{{}, std::string(code.exponent_text)};
  if (code.exponent_number) {
    digits.mantissa = shifted_fixed(magnitude, *code.exponent_number, code.digits);
  } else {
    // Room for the longest integer part and the most decimals, of which "*" may drop all.
    std::array<char, 2 * kLongestText + 1> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::fixed, code.digits);
    if (error != std::errc{}) too_many_digits(code.notation);
    digits.mantissa.assign(buffer.data(), end);
  }
  if (code.digits == 0) digits.mantissa += '.';
  return digits;
}

/// The character in front of the digits: a sign, a blank, or nothing.
std::string_view sign_of(double x, std::string_view mantissa, SignFlag flag) {
  if (flag == SignFlag::plus) return x < 0. ? "-" : x > 0. ? "+" : " ";
  const auto is_not_zero = [](char c) { return c != '0' && c != '.'; };
  if (x < 0. && std::any_of(mantissa.begin(), mantissa.end(), is_not_zero)) return "-";
  return flag == SignFlag::blank ? " " : "";
}

void trim_fraction(std::string& mantissa, Point point) {
  if (point == Point::absent) mantissa.pop_back();
  if (point != Point::without_trailing_zeros) return;
  while (mantissa.back() == '0') mantissa.pop_back();
}

/// The blanks that the code's width puts in front of `mantissa`, negative when it is too wide.
/// A width of 0 takes the zero off the front, unless that is the only digit.
int fit_to_width(std::string& mantissa, const RealCode& code) {
  if (!code.width) return 0;
  if (*code.width == 0 && mantissa.front() == '0') {
    if (mantissa.size() > std::string_view("0.").size()) mantissa.erase(0, 1);
    return 0;
  }
  if (code.counts_significant_digits()) return *code.width;
  return *code.width - length_of(std::string_view(mantissa).substr(0, mantissa.find('.')));
}

std::string with_exponent(std::string number, std::string_view exponent, bool markup) {
  if (exponent.empty()) return number;
  number.append(markup ? "\\cdot 10^{" : "E").append(exponent).append(markup ? "}" : "");
  return number;
}

void limit_widths(IntegerCode& code) {
  if (!code.width) return;
  if (*code.width >= kLongestText) {
    msg(Level::warning, "Requested field width too big!");
    code.width = kLongestText - 1;
  }
  if (code.least_digits > *code.width) {
    msg(Level::warning, "Number of digits larger than field width!");
    code.least_digits = *code.width;
  }
}

}  // namespace

std::string format_real(double x, const RealCode& code) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0. ? "-Inf" : "Inf";
  if (std::abs(x) <= tiny) x = 0.;

  const bool fixed = code.notation == Notation::fixed;
  auto [number, exponent] =
      fixed ? fixed_digits(std::abs(x), code) : exponential_digits(std::abs(x), code);
  const std::string_view sign = sign_of(x, number, code.sign);
  const bool sign_blank = sign == " ";

  trim_fraction(number, code.point);
  const int padding = fit_to_width(number, code);
  if (!sign.empty() && !sign_blank) number.insert(0, sign);
  std::string written = with_exponent(number, exponent, code.markup);
  if (length_of(written) > kLongestText) too_many_digits(code.notation);
  if (padding < 0) {
    msg(Level::warning,
        "Field width too small for '" + with_exponent(number, exponent, false) + "'!");
  }
  return padded_in_front(std::move(written),
                         std::clamp(padding, 0, kLongestText) + (sign_blank ? 1 : 0), code.markup);
}

std::string format_integer(int n, IntegerCode code) {
  limit_widths(code);
  std::string number = zero_filled(std::to_string(std::abs(std::int64_t{n})), code.least_digits);
  const int padding = code.width ? *code.width - length_of(number) : 0;
  if (padding < 0) msg(Level::warning, "Field width too small!");
  if (n < 0 || code.sign == SignFlag::plus) number.insert(0, 1, n < 0 ? '-' : '+');
  const bool sign_blank = n >= 0 && code.sign == SignFlag::blank;
  return padded_in_front(std::move(number), std::max(padding, 0) + (sign_blank ? 1 : 0),
                         code.markup);
}

}  // namespace tessra
