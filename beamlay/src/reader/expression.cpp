/*
 * Evaluates an arithmetic text in a single pass, without building a tree. expression adds up
 * terms, term applies the other operators, and operand reads a number or a name or goes back to
 * expression for a parenthesis. All of them consume rest_ from the front, so the order of the
 * calls is the order of evaluation. Real and integer texts share this path and differ in number
 * syntax, name table and the checks on results. An error ends in a fatal message instead of a
 * return value.
 */
#include "reader/expression.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/numbers.hpp"
#include "reader/data_line.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::string_view kDigits = "0123456789";
// Each open parenthesis costs a recursion; the limit ends a runaway text with a message before the
// stack runs out.
constexpr int kDeepestNesting = 1000;

/// Integers are held in doubles too, which represent each of them exactly.
enum class Numbers { reals, integers };

enum class Operator { none, plus, times, over, power };

bool starts_name(char c) {
  return ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z') || c == '_';
}

/// The end of the run of `characters` that begins at `start`.
std::size_t end_of_run(std::string_view text, std::string_view characters, std::size_t start = 0) {
  return std::min(text.find_first_not_of(characters, start), text.size());
}

/// The length of the real number at the start of `text`. An exponent counts only with its digits.
std::size_t real_length(std::string_view text) {
  // "2e5*x" gives 3 and "2d+3" gives 4, but "2e" gives 1, which leaves the "e" to be read as a
  // name.
  const std::size_t mantissa = end_of_run(text, "0123456789.");
  if (mantissa == text.size() || !is_one_of(text[mantissa], "deDE")) return mantissa;
  std::size_t digits = mantissa + 1;
  if (digits < text.size() && is_one_of(text[digits], "+-")) ++digits;
  const std::size_t end = end_of_run(text, kDigits, digits);
  return end > digits ? end : mantissa;
}

/// One pass over a text.
class Evaluator {
 public:
  Evaluator(std::string_view text, Numbers numbers, const ExpressionScope& scope)
      : rest_(text), reals_(numbers == Numbers::reals), scope_(scope) {}

  /// Adds up terms until the text or a parenthesis ends. Parentheses around a sum take in the
  /// factors that follow them, as stored layouts may expect: 4/(1+1)*3 is 4/((1+1)*3).
  double expression(int depth = 0) {
    if (depth > kDeepestNesting) fail(".  Expression is nested too deeply!");
    const std::size_t additions_before = additions_;
    // Starting from 0 with a pending plus sends even a lone number through apply and its range
    // check. An empty text gives 0.
    double value = term(0., Operator::plus, depth);
    while (!at_end() && rest_.front() != ')') {
      // term stops in front of a sign and leaves it in the text, so the next term reads it as its
      // own: a-b is a + (-b).
      value = apply(value, Operator::plus, term(0., Operator::plus, depth));
      ++additions_;
    }
    if (!at_end()) take(1);
    // The counter runs over the whole pass, so a sum in an inner parenthesis also counts for the
    // outer ones. 4/(1+1)*3 goes on from 2 to 6 before dividing and gives 0.667; 4/(2)*3 holds no
    // sum and gives 6.
    const bool holds_sum = additions_ > additions_before;
    return holds_sum && depth > 0 ? term(value, Operator::none, depth) : value;
  }

 private:
  /// Applies "*", "/" and "**" to `value` from left to right, beginning with `pending`. A sign
  /// belongs to the operand behind it.
  double term(double value, Operator pending, int depth) {
    double sign = 1.;
    while (!at_end() && rest_.front() != ')') {
      const char c = rest_.front();
      if (is_one_of(c, "+-")) {
        // With no operator pending, a sign begins the next term. After an operator it belongs to
        // the operand, so 2*-3 is -6.
        if (pending == Operator::none) break;
        if (take(1) == "-") sign = -sign;
      } else if (is_one_of(c, "*/")) {
        pending = take_operator();
        sign = 1.;
      } else {
        // The sign is applied before the operator, and no operator binds more tightly than another
        // here: -2**2 is 4 and 2*3**2 is 36.
        value = apply(value, pending, sign * operand(depth));
        pending = Operator::none;
      }
    }
    return value;
  }

  // Also drops leading blanks, so after a false result front() exists and is no blank. A real
  // expression ends at "<" and leaves the rest unread.
  bool at_end() {
    rest_ = tessra::trim_left(rest_);
    return rest_.empty() || (reals_ && rest_.front() == '<');
  }

  // A count beyond the end, npos included, takes all that is left; variable depends on this for a
  // name at the end of the text.
  std::string_view take(std::size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  Operator take_operator() {
    const std::string_view symbol = take(rest_.starts_with("**") ? 2 : 1);
    if (symbol == "**") return Operator::power;
    return symbol == "*" ? Operator::times : Operator::over;
  }

  double operand(int depth) {
    const char c = rest_.front();
    if (c == '(') {
      take(1);
      return expression(depth + 1);
    }
    if (is_one_of(c, kDigits) || (reals_ && c == '.')) return number();
    if (starts_name(c)) {
      return reals_ ? variable(scope_.bound.bound_r) : variable(scope_.bound.bound_i);
    }
    fail(std::string("  Illegal character '") + c + "'?");
  }

  double number() {
    std::optional<double> value;
    if (reals_) {
      value = tessra::parse_real(take(real_length(rest_)));
    } else {
      value = tessra::parse_integer(take(end_of_run(rest_, kDigits)));
    }
    if (!value) fail_with(scope_.unreadable());
    return *value;
  }

  template <class Table>
  double variable(const Table& table) {
    const std::string_view word = take(rest_.find_first_of("+-*/) "));
    // Only the first kKeyLength characters of a name count, so longer names that agree in these
    // find the same entry.
    const std::string name = std::string(scope_.prefix).append(word.substr(0, kKeyLength));
    if (const auto entry = table.find(name); entry != table.end()) return entry->second;
    fail_with("Undefined name '" + name +
              (reals_ ? "' for bound real variable!" : "' for bound integer variable!") +
              scope_.where.found());
  }

  double apply(double left, Operator op, double right) {
    switch (op) {
      case Operator::plus:
        return in_range(left + right);
      case Operator::times:
        return in_range(left * right);
      case Operator::over:
        return quotient(left, right);
      case Operator::power:
        // Integer 0 to a negative power is reported as a zero denominator; the infinity from pow
        // would otherwise show up as an overflow.
        if (!reals_ && left == 0 && right < 0) return quotient(1., left);
        return in_range(std::pow(left, right));
      // Reached when two operands follow each other, since term clears the pending operator after
      // each one.
      case Operator::none:
        break;
    }
    fail_with("Operator missing" + scope_.where.locs() + "!");
  }

  double quotient(double left, double right) {
    if (std::abs(right) >= kNearlyZero) return in_range(left / right);
    fail(reals_ ? ".  Denominator is close to zero!" : ".  Denominator is zero!");
  }

  double in_range(double result) {
    if (reals_ && !std::isfinite(result)) fail(".  Result is not a finite number!");
    if (reals_) return result;
    using Limits = std::numeric_limits<int>;
    if (result < Limits::min() || result > Limits::max()) fail(".  Integer overflow!");
    // Integer results are cut towards zero: -7/2 gives -3 and 2**-1 gives 0.
    return std::trunc(result);
  }

  [[noreturn]] void fail(const std::string& what) const {
    fail_with("Occured" + scope_.where.locs() + what);
  }

  // fatal must not return. Because of noreturn, operand, variable, apply and quotient can end in a
  // failure without a return statement.
  [[noreturn]] void fail_with(const std::string& message) const {
    scope_.where.messages().fatal(message);
  }

  std::string_view rest_;
  std::size_t additions_ = 0;  ///< Made so far.
  bool reals_;
  const ExpressionScope& scope_;
};

}  // namespace

std::string ExpressionScope::unreadable() const {
  return "Occured" + where.place() + " at or before parameter \"" + tessra::cut_to(key, 3) + "\"";
}

double get_rval(std::string_view text, const ExpressionScope& scope) {
  return Evaluator(text, Numbers::reals, scope).expression();
}

int get_ival(std::string_view text, const ExpressionScope& scope) {
  // The cast loses nothing, because in_range has already cut the value to a whole number within
  // the limits of int.
  return static_cast<int>(Evaluator(text, Numbers::integers, scope).expression());
}

}  // namespace beamlay
