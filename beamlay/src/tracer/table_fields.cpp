#include "tracer/table_fields.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "model/messages.hpp"
#include "tessra/comparison.hpp"
#include "tessra/number_text.hpp"

namespace beamlay {
namespace {

bool counts_as_zero(double x, TableKind kind) {
  return std::abs(x) < (kind == TableKind::print ? 1e-9 : 1e-30);
}

int length_of(std::string_view text) {
  return static_cast<int>(text.size());
}

std::string right_aligned(std::string text, int width) {
  text.insert(0, std::max(width - length_of(text), 0), ' ');
  return text;
}

/// A magnitude rounded once, from its exact value, to a number of significant digits.
class RoundedDecimal {
 public:
  /// Of a finite `magnitude` above 0, with 3 to `kMostDigits` digits.
  RoundedDecimal(double magnitude, int digits) : digits_(digits) {
    // d.ddd…e±dd, each digit as the exact value has it, the last rounded.
    char* const end = std::to_chars(text_.data(), text_.data() + text_.size(), magnitude,
                                    std::chars_format::scientific, digits - 1)
                          .ptr;
    const char* const letter = std::find(text_.data(), end, 'e');
    for (const char* c = letter + 2; c < end; ++c) power_ = 10 * power_ + (*c - '0');
    if (letter[1] == '-') power_ = -power_;
  }

  int digits() const { return digits_; }

  /// Its exponent in engineering notation: the power of ten below it that is a multiple of 3.
  int engineering_exponent() const { return power_ - integer_digits() + 1; }

  /// Its digits with the point behind the first one to three, and its exponent with at least
  /// `exponent_digits` digits: "12.30E-3", "1.00E-09".
  void append_engineering(std::string& text, int exponent_digits) const {
    const auto before_point = static_cast<std::size_t>(integer_digits());
    text.append(1, text_[0]).append(text_.data() + 2, before_point - 1).append(1, '.');
    text.append(text_.data() + 1 + before_point, static_cast<std::size_t>(digits_) - before_point);
    const int exponent = engineering_exponent();
    const std::string digits = std::to_string(std::abs(exponent));
    text.append(exponent < 0 ? "E-" : "E+");
    text.append(static_cast<std::size_t>(std::max(exponent_digits - length_of(digits), 0)), '0');
    text.append(digits);
  }

 private:
  int integer_digits() const { return (power_ % 3 + 3) % 3 + 1; }

  std::array<char, kMostDigits + 8> text_{};
  int digits_ = 0;
  int power_ = 0;  ///< Of ten, of its first digit.
};

/// Of an exponent below 1000 in size, as doubles have.
int digit_count(int exponent) {
  exponent = std::abs(exponent);
  return exponent < 10 ? 1 : exponent < 100 ? 2 : 3;
}

/// Each further digit of the exponent takes the place of one of the mantissa, so that the field
/// keeps its width; the form is chosen for the value as rounded. The write table widens its field
/// for large exponents instead, and gives small ones two digits.
std::string engineering(double y, int digits, TableKind kind) {
  if (!std::isfinite(y)) return right_aligned(tessra::r2c(y, "E"), digits + kNumberFieldOverhead);
  const double magnitude = std::abs(y);
  const int longest_exponent = kind == TableKind::print ? 3 : 2;
  int exponent_digits = 1;
  digits = std::clamp(digits, kLeastEngineeringDigits, kMostDigits);
  RoundedDecimal rounded(magnitude, digits);
  while (digit_count(rounded.engineering_exponent()) > exponent_digits &&
         exponent_digits < longest_exponent &&
         (kind == TableKind::print || rounded.engineering_exponent() < 0)) {
    ++exponent_digits;
    rounded =
        RoundedDecimal(magnitude, std::max(digits + 1 - exponent_digits, kLeastEngineeringDigits));
  }
  if (magnitude <= tessra::tiny) {
    // The number text takes a value this small for 0, with as many exponent digits.
    std::string code = "E-1." + std::to_string(rounded.digits()) + "E+";
    if (exponent_digits > 1 && digit_count(rounded.engineering_exponent()) <= exponent_digits) {
      code += static_cast<char>('0' + exponent_digits);
    }
    return tessra::r2c(y, code);
  }
  // The same text written directly, as a table writes many: a blank, and a sign or a blank. Where
  // fewer digits carry the value up to the next power of ten, the exponent may be one digit
  // shorter; it keeps the digits of the longer one.
  std::string text(y < 0 ? " -" : "  ");
  rounded.append_engineering(text, exponent_digits);
  return text;
}

}  // namespace

std::string number_field(double x, int digits, TableKind kind) {
  return counts_as_zero(x, kind) ? right_aligned("0.0", digits + kNumberFieldOverhead)
                                 : engineering(x, digits, kind);
}

std::string reciprocal_field(double x, int digits, TableKind kind) {
  if (!counts_as_zero(x, kind)) return engineering(1 / x, digits, kind);
  const int width = digits + kNumberFieldOverhead;
  if (kind == TableKind::print) return right_aligned(x < 0 ? "<-1.E+9" : ">+1.E+9", width);
  return right_aligned(x < 0 ? "-1.E+30" : "1.E+30", width);
}

std::string action_label(const Action& action, bool on_grating) {
  std::string label(1, action.act);
  if (!on_grating || (action.act != 'r' && action.act != 't')) return label;
  label += i2c(action.ord, "I+");
  if (action.rep > 0) label += action.rep > 9 ? '*' : static_cast<char>('0' + action.rep);
  return label;
}

}  // namespace beamlay
