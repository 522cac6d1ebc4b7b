#include "tracer/table_fields.hpp"

#include <algorithm>
#include <cmath>

#include "model/messages.hpp"
#include "tessra/number_text.hpp"
#include "tracer/decimal_exponent.hpp"

namespace beamlay {
namespace {

bool counts_as_zero(double x, TableKind kind) {
  return std::abs(x) < (kind == TableKind::print ? 1e-9 : 1e-30);
}

std::string right_aligned(std::string text, int width) {
  text.insert(0, std::max(width - static_cast<int>(text.size()), 0), ' ');
  return text;
}

/// Numbers from here to below the next keep an exponent from -9 to 9 however they are rounded.
constexpr double kLeastShortExponent = 1e-9;
constexpr double kShortExponentsBelow = 1e11;

/// The exponent, a multiple of 3, of `y` in engineering notation with `digits` significant digits.
/// Rounding may carry it into the next power of 1000. Where it has one digit in any case, 0 stands
/// for it.
int engineering_exponent(double y, int digits) {
  const double magnitude = std::abs(y);
  if (magnitude >= kLeastShortExponent && magnitude < kShortExponentsBelow) return 0;
  const int decimal = rounded_decimal_exponent(magnitude, digits);
  return decimal - (decimal % 3 + 3) % 3;
}

/// Of an exponent below 1000 in size, as doubles have.
int digit_count(int exponent) {
  exponent = std::abs(exponent);
  return exponent < 10 ? 1 : exponent < 100 ? 2 : 3;
}

/// In the print table each further digit of the exponent takes the place of one of the mantissa,
/// so that the field keeps its width; the form is chosen for the value as rounded. The write table
/// keeps the digits asked for and widens its field instead.
std::string engineering(double y, int digits, TableKind kind) {
  if (!std::isfinite(y)) return right_aligned(tessra::r2c(y, "E"), digits + kNumberFieldOverhead);
  digits = std::min(digits, kMostDigits);
  constexpr int kLongestExponent = 3;
  int exponent_digits = 1;
  int mantissa_digits = digits;
  // The write table takes the exponent as it comes.
  int exponent = kind == TableKind::print ? engineering_exponent(y, digits) : 0;
  while (digit_count(exponent) > exponent_digits && exponent_digits < kLongestExponent) {
    ++exponent_digits;
    mantissa_digits = std::max(digits + 1 - exponent_digits, kLeastEngineeringDigits);
    exponent = engineering_exponent(y, mantissa_digits);
  }
  std::string code = "E-1." + std::to_string(mantissa_digits) + "E+";
  // Without a width the exponent takes the digits it has. One of several keeps them also where
  // the text reads 0, below the least number that it writes.
  if (exponent_digits > 1 && digit_count(exponent) <= exponent_digits) {
    code += static_cast<char>('0' + exponent_digits);
  }
  return tessra::r2c(y, code);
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
