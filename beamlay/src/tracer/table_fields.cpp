#include "tracer/table_fields.hpp"

#include <algorithm>
#include <cmath>

#include "model/messages.hpp"
#include "tessra/number_text.hpp"

namespace beamlay {
namespace {

/// Between these two an engineering exponent has a single digit.
constexpr double kLeastShortExponent = 1e-9;
constexpr double kLeastLongExponent = 1e12;

bool counts_as_zero(double x, TableKind kind) {
  return std::abs(x) < (kind == TableKind::print ? 1e-9 : 1e-30);
}

std::string right_aligned(std::string text, int width) {
  text.insert(0, std::max(width - static_cast<int>(text.size()), 0), ' ');
  return text;
}

std::string engineering(double y, int digits, TableKind kind) {
  if (!std::isfinite(y)) return right_aligned(tessra::r2c(y, "E"), digits + kNumberFieldOverhead);
  digits = std::min(digits, kMostDigits);
  // A second digit of the exponent takes the place of one of the mantissa.
  const bool long_exponent = std::abs(y) < kLeastShortExponent ||
                             (kind == TableKind::print && std::abs(y) >= kLeastLongExponent);
  std::string code = "E-1.";
  code += std::to_string(long_exponent ? std::max(digits - 1, 3) : digits);
  code += "E+";
  if (long_exponent && std::abs(y) > 1e-99 && std::abs(y) < 1e99) code += '2';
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
  if (kind == TableKind::print) return right_aligned(x < 0 ? " <-1.E+9" : " >+1.E+9", width);
  return right_aligned(x < 0 ? " -1.E+30" : " 1.E+30", width - 2);
}

std::string action_label(const Action& action, bool on_grating) {
  std::string label(1, action.act);
  if (!on_grating || (action.act != 'r' && action.act != 't')) return label;
  label += i2c(action.ord, "I+");
  if (action.rep > 0) label += action.rep > 9 ? '*' : static_cast<char>('0' + action.rep);
  return label;
}

}  // namespace beamlay
