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
/// Each parenthesis and each term of a sum takes one level.
constexpr int kDeepestNesting = 1000;
/// Two ways to evaluate a text agree when they differ by no more than rounding errors.
constexpr double kAgreement = 1e-12;

/// Integers are held in doubles too, which represent each of them exactly.
enum class Numbers { reals, integers };

/// In the language "**" binds no tighter than "*", and a ")" ends only the innermost expression.
/// Since all that follows a "+" or "-" is an expression of its own, the "(" before a sum stays
/// open: 4/(1+1)*3 is 4/((1+1)*3). Stored layouts may rely on that, so the rules of mathematics
/// serve only to warn of a difference.
enum class Rules { language, mathematics };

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
  const std::size_t mantissa = end_of_run(text, "0123456789.");
  if (mantissa == text.size() || !is_one_of(text[mantissa], "deDE")) return mantissa;
  std::size_t digits = mantissa + 1;
  if (digits < text.size() && is_one_of(text[digits], "+-")) ++digits;
  const std::size_t end = end_of_run(text, kDigits, digits);
  return end > digits ? end : mantissa;
}

/// One pass over a text. The first fault ends it.
class Evaluator {
 public:
  Evaluator(std::string_view text, Numbers numbers, Rules rules, const ExpressionScope& scope)
      : rest_(text), reals_(numbers == Numbers::reals), rules_(rules), scope_(scope) {}

  double evaluate() { return expression(Start::parenthesis, 0); }
  /// The message about the fault, if there was one.
  const std::optional<std::string>& fault() const { return fault_; }

 private:
  enum class Start { parenthesis, sign };

  /// Applies the operators from left to right, beginning with 0. A sum comes last because all that
  /// follows its sign is taken as one operand.
  double expression(Start start, int depth) {
    double value = 0.;
    Operator pending = Operator::plus;
    double sign = 1.;
    while (!at_end()) {
      const char c = rest_.front();
      if (c == ')') {
        if (start == Start::parenthesis || rules_ == Rules::language) take(1);
        break;
      }
      if (is_one_of(c, "+-") && pending == Operator::none) {
        value = apply(value, Operator::plus, expression(Start::sign, depth + 1));
      } else if (is_one_of(c, "+-")) {
        if (take(1) == "-") sign = -sign;
      } else if (is_one_of(c, "*/")) {
        pending = take_operator();
        sign = 1.;
      } else {
        value = apply(value, pending, sign * factor(depth));
        pending = Operator::none;
      }
    }
    return value;
  }

  bool at_end() {
    rest_ = tessra::trim_left(rest_);
    return fault_ || rest_.empty() || (reals_ && rest_.front() == '<');
  }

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

  /// An operand, and under the rules of mathematics the powers of it.
  double factor(int depth) {
    if (depth > kDeepestNesting) return fail(".  Expression is nested too deeply!");
    const double base = operand(depth);
    if (rules_ == Rules::language || at_end() || !rest_.starts_with("**")) return base;
    take(2);
    const bool negative = std::ranges::count(take(end_of_run(rest_, "+- ")), '-') % 2 == 1;
    if (at_end()) return base;
    return apply(base, Operator::power, (negative ? -1 : 1) * factor(depth + 1));
  }

  double operand(int depth) {
    const char c = rest_.front();
    if (c == '(') {
      take(1);
      return expression(Start::parenthesis, depth + 1);
    }
    if (is_one_of(c, kDigits) || (reals_ && c == '.')) return number();
    if (starts_name(c)) {
      return reals_ ? variable(scope_.bound.bound_r) : variable(scope_.bound.bound_i);
    }
    return fail(std::string("  Illegal character '") + c + "'?");
  }

  double number() {
    std::optional<double> value;
    if (reals_) {
      value = tessra::parse_real(take(real_length(rest_)));
    } else {
      value = tessra::parse_integer(take(end_of_run(rest_, kDigits)));
    }
    return value ? *value : fail_with(scope_.unreadable());
  }

  template <class Table>
  double variable(const Table& table) {
    const std::string_view word = take(rest_.find_first_of("+-*/) "));
    const std::string name = std::string(scope_.prefix).append(word.substr(0, kKeyLength));
    if (const auto entry = table.find(name); entry != table.end()) return entry->second;
    return fail_with("Undefined name '" + name +
                     (reals_ ? "' for bound real variable!" : "' for bound integer variable!") +
                     scope_.where.found());
  }

  double apply(double left, Operator op, double right) {
    if (fault_) return 0.;
    switch (op) {
      case Operator::plus:
        return in_range(left + right);
      case Operator::times:
        return in_range(left * right);
      case Operator::over:
        return quotient(left, right);
      case Operator::power:
        if (!reals_ && left == 0 && right < 0) return quotient(1., left);
        return in_range(std::pow(left, right));
      case Operator::none:
        break;
    }
    return fail_with("Operator missing" + scope_.where.locs() + "!");
  }

  double quotient(double left, double right) {
    if (std::abs(right) >= kNearlyZero) return in_range(left / right);
    return fail(reals_ ? ".  Denominator is close to zero!" : ".  Denominator is zero!");
  }

  double in_range(double result) {
    if (reals_) return std::isfinite(result) ? result : fail(".  Result is not a finite number!");
    using Limits = std::numeric_limits<int>;
    if (result < Limits::min() || result > Limits::max()) return fail(".  Integer overflow!");
    return std::trunc(result);
  }

  double fail(const std::string& what) { return fail_with("Occured" + scope_.where.locs() + what); }

  double fail_with(std::string message) {
    fault_ = std::move(message);
    return 0.;
  }

  std::string_view rest_;
  bool reals_;
  Rules rules_;
  const ExpressionScope& scope_;
  std::optional<std::string> fault_;
};

bool is_usual_value(double value, std::string_view text, Numbers numbers,
                    const ExpressionScope& scope) {
  if (text.find_first_of(")*") == std::string_view::npos) return true;
  Evaluator usual(text, numbers, Rules::mathematics, scope);
  const double difference = usual.evaluate() - value;
  return !usual.fault() && std::abs(difference) <= kAgreement * (1 + std::abs(value));
}

double value_of(std::string_view text, Numbers numbers, const ExpressionScope& scope) {
  Evaluator evaluator(text, numbers, Rules::language, scope);
  const double value = evaluator.evaluate();
  if (evaluator.fault()) scope.where.messages().fatal(*evaluator.fault());
  if (!is_usual_value(value, text, numbers, scope)) {
    scope.where.warning("The value of '" + std::string(text) + "' is not that of mathematics!");
  }
  return value;
}

}  // namespace

std::string ExpressionScope::unreadable() const {
  return "Occured" + where.place() + " at or before parameter \"" + tessra::cut_to(key, 3) + "\"";
}

double get_rval(std::string_view text, const ExpressionScope& scope) {
  return value_of(text, Numbers::reals, scope);
}

int get_ival(std::string_view text, const ExpressionScope& scope) {
  return static_cast<int>(value_of(text, Numbers::integers, scope));
}

}  // namespace beamlay
