/*
 * Tests the functions that write numbers as text, both against tables of fixed results and against
 * a reference computed from exact decimal digits. Table rows go through `check`, which compares
 * the returned text and also the warning that reaches the terminal. For random values,
 * `hard_values` supplies doubles, `exact_decimal` expands them, `rounded` cuts them to the digits
 * shown, and `engineering_text` or the test itself lays out the expected string. The functions
 * keep a stored code between calls, so the last test depends on the order of its calls and on no
 * earlier test having stored another code.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// One table row. An empty `warning` means that the terminal must stay silent, not that warnings
// are ignored.
template <class Number>
struct Case {
  Number value;
  std::string code;
  std::string text;
  std::string warning{};
};

/// `count` blanks of text markup, each as wide as a digit.
std::string markup_blanks(int count) {
  std::string blanks;
  for (int i = 0; i < count; ++i) blanks += "\\9";
  return blanks;
}

// The third argument of `format` is the code to store, left empty here so that the stored one
// stays as it is. It is spelled out because a function passed as a pointer loses its default
// arguments.
template <class Number, class Format>
void check(const std::vector<Case<Number>>& cases, Format format, const std::string& routine) {
  for (const Case<Number>& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " as " << c.code);
    const auto terminal = support::capture([&] { EXPECT_EQ(format(c.value, c.code, {}), c.text); });
    EXPECT_EQ(terminal.err, c.warning.empty() ? ""
                                              : "\a\033[1m *** WARNING from " + routine +
                                                    ":\033[m\n     " + c.warning + "\n");
  }
}

// The width counts the places before the point and leaves out the sign: 1.5 and -1.5 as F3.2 both
// get two blanks. With E, a width below 3 makes the number after the point a count of significant
// digits, so 99996 as E0.4 rounds to 1.000E5 and appears as 100.0E3.
TEST(NumberText, WritesRealsByTheirCode) {
  const std::vector<Case<double>> cases = {
      {3.14159, "F.2", "3.14"},
      {-3.14159, "F.2", "-3.14"},
      {0.5, "F.2", "0.50"},
      {-0.001, "F.2", "0.00"},
      {42.7, "F", "43"},
      {42.7, "F.0", "43."},
      {2.5, "F*2", "2.5"},
      {2.0, "F*2", "2."},
      {0.0, "F*2", "0."},
      {0.1234567, "F*6", "0.123457"},
      {1.5, "F3.2", "  1.50"},
      {-1.5, "F3.2", "  -1.50"},
      {1.5, "F3*2", "  1.5"},
      {-42.7, "F4", "  -43"},
      {0.5, "F0.2", ".50"},
      {-0.5, "F0.2", "-.50"},
      {1234.5, "F3.2", "1234.50", "Field width too small for '1234.50'!"},
      {2.5, "F+.2", "+2.50"},
      {0.0, "F+.2", " 0.00"},
      {0.001, "F+.2", "+0.00"},
      {-0.001, "F+.2", "-0.00"},
      {2.5, "F-.2", " 2.50"},
      {-2.5, "F-.2", "-2.50"},
      {12345.678, "F.2e3", "12.35E3"},
      {12345.678, "F.2e+3", "12.35E+3"},
      {0.001234, "F.2e-3", "1.23E-3"},
      {0.3333333, "F6*3", "     0.333"},
      {1234.5678, "S.2", "1.23E3"},
      {-0.000123456, "S.2", "-1.23E-4"},
      {1234.5678, "S*6", "1.234568E3"},
      {2.0, "S*6", "2.E0"},
      {0.0, "S.2", "0.00E0"},
      {1234.5678, "S", "1E3"},
      {1234.5678, "S+.2", "+1.23E3"},
      {1.5, "S.2e+", "1.50E+0"},
      {0.0015, "S.2e2", "1.50E-03"},
      {6.02214e23, "S.3e+3", "6.022E+023"},
      {6.02214e23, "S.3e1", "6.022E23", "Width of exponent field too small!"},
      {1234.5678, "S3.2", "  1.23E3"},
      {1234.5678, "E.2", "1.23E3"},
      {0.0123456, "E.3", "12.346E-3"},
      {1234.5678, "E3.2", "  1.23E3"},
      {1234.5678, "E0*10", "1.2345678E3"},
      {1.5e-7, "E0*10", "150.E-9"},
      {1234.5678, "E1.4", " 1.235E3"},
      {-1234.5678, "E1.4", " -1.235E3"},
      {0.000123456, "E1.4", " 123.5E-6"},
      {99996.0, "E0.4", "100.0E3"},
      {123.0, "E0.2", "123.E0", "Not enough room for significant digits!"},
      {1234.5678, "E0.4e+", "1.235E+3"},
      {1234.5678, "E1.6e+", " 1.23457E+3"},
      {0.0123456, "E-1.4E+2", "  12.35E-03"},
      {1234.5678, "s.2", "1.23\\cdot 10^{3}"},
      {0.000123456, "e1.4", "\\9123.5\\cdot 10^{-6}"},
      {1.5, "f3.2", "\\9\\91.50"},
      {2.5, "f-3.1", "\\9\\9\\92.5"},
      {12345.678, "f.2e+3", "12.35\\cdot 10^{+3}"},
  };
  check(cases, r2c, "R2C");
}

// A carry can move a number into the next group of three: 999.996 as E.2 becomes 1.00E3, while
// 99.996 stays in its group as 100.00E0. Padding is cut so that a result has at most 64
// characters: F63.2 asks for 62 blanks before 1.50 and gets 60. A markup blank takes two
// characters, so f40.2 gets only 30.
TEST(NumberText, CopesWithCarriesZerosAndOddCodes) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::vector<Case<double>> cases = {
      {9.996, "S.2", "1.00E1"},
      {999.996, "E.2", "1.00E3"},
      {99.996, "E.2", "100.00E0"},
      {999.96, "E0.4", "1.000E3"},
      {999.6, "E0.2", "1.0E3"},
      {999.6, "E0.1", "1.E3"},
      {1234.5678, "E", "1E3"},
      {1234.5678, "E1.0", " 1.E3"},
      {1e-3, "E0*10", "1.E-3"},
      {100., "F*2", "100."},
      {-0.001, "F-.2", " 0.00"},
      {-1e-308, "S.1", "0.0E0"},
      {0., "S0.2", ".00E0"},
      {1.23, "s0.2", "1.23\\cdot 10^{0}", "Field width too small for '1.23E0'!"},
      {0., "E0.4", ".000E0"},
      {0., "E0.4e+", ".000E+0"},
      {0., "E+0.2", " .0E0"},
      {0., "E0*10", "0.E0"},
      {0., "E0", "0E0"},
      {0., "E-1.4E+2", "  0.000E+00"},
      {0., "F0*2", "0."},
      {0.3, "F0", "0"},
      {1.5, "xF 3 . 2", "  1.50"},
      {1.5, "xxxxxxxxxF.12", "1.5"},
      {1.5, "F63.2", std::string(60, ' ') + "1.50"},
      {1.25, "F62.2", std::string(60, ' ') + "1.25"},
      {-1.25, "F61.2", std::string(59, ' ') + "-1.25"},
      {1234.5678, "S62.2", std::string(58, ' ') + "1.23E3"},
      {1.5, "f40.2", markup_blanks(30) + "1.50"},
      {std::nan(""), "F3.2", "NaN"},
      {kInfinity, "E+1.4", "Inf"},
      {-kInfinity, "s.2", "-Inf"},
  };
  check(cases, r2c, "R2C");
}

// The number after the point is the least count of digits, filled up with zeros but cut to the
// width: 7 as I2.5 gives 07. An illegal code brings only a warning here and the integer is still
// written, whereas for reals it is fatal.
TEST(NumberText, WritesIntegersByTheirCode) {
  const std::vector<Case<int>> cases = {
      {42, "I", "42"},
      {42, "I6", "    42"},
      {-42, "I6", "    -42"},
      {0, "I+", "+0"},
      {42, "I-", " 42"},
      {42, "I6.4", "  0042"},
      {-42, "I6.4", "  -0042"},
      {123456, "I3", "123456", "Field width too small!"},
      {7, "I2.5", "07", "Number of digits larger than field width!"},
      {42, "i4", "\\9\\942"},
      {std::numeric_limits<int>::min(), " I", "-2147483648"},
      {-1, "I99", std::string(62, ' ') + "-1", "Requested field width too big!"},
      {1, "i63", markup_blanks(31) + "1"},
      {42, "F6", "42", "Illegal format 'F6'!  Format for integers required."},
      {42, "I.3", "42", "Illegal format 'I.3'!  Format for integers required."},
  };
  check(cases, i2c, "I2C");
}

TEST(NumberText, KeepsTheValueOverTheWholeRange) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> exponent(-300., 300.);
  for (int i = 0; i < 5000; ++i) {
    const double x = std::pow(10., exponent(random)) * (i % 2 == 0 ? 1. : -1.);
    for (const char* code : {"S*9", "E0*10", "E.9e+3"}) {
      // Each of these codes keeps at least ten significant digits, so rounding changes the value
      // by at most 5e-10 of itself. The small excess in the tolerance covers the reading back and
      // the division.
      ASSERT_NEAR(std::stod(r2c(x, code)) / x, 1., 5.1e-10) << x << " as " << code;
    }
  }
}

/// The exact decimal value of a double, d.ddd × 10^exponent: a double has at most 767 significant
/// digits, all of which the C library writes exactly.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;
};

// Needs a magnitude without a sign, as a minus would shift the positions cut out below. With 780
// decimals the text has 781 digits, so nothing is rounded away, and 900 characters also hold the
// point, the exponent and the end mark.
ExactDecimal exact_decimal(double magnitude) {
  std::vector<char> text(900);
  std::snprintf(text.data(), text.size(), "%.780e", magnitude);
  const std::string written(text.data());
  const std::size_t letter = written.find('e');
  return {written.substr(0, 1) + written.substr(2, letter - 2),
          std::stoi(written.substr(letter + 1))};
}

/// `value` rounded to `count` digits, a tie up or down as `tie_up` says; a carry raises the
/// exponent.
ExactDecimal rounded(const ExactDecimal& value, int count, bool tie_up) {
  // `count` must be at least 1 and smaller than the number of digits, because the first digit cut
  // off is looked at below.
  ExactDecimal result{value.digits.substr(0, count), value.exponent};
  const std::string_view rest = std::string_view(value.digits).substr(count);
  // A tie is a 5 followed by nothing but zeros, which can be decided only because the digits are
  // exact.
  const bool tie = rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
  if (rest.front() < '5' || (tie && !tie_up)) return result;
  int i = count - 1;
  for (; i >= 0 && result.digits[i] == '9'; --i) result.digits[i] = '0';
  if (i >= 0) {
    ++result.digits[i];
  } else {
    // Only nines were there: 999 has become 000, turns into 1000 and loses its last zero, so the
    // length stays `count` and the exponent takes up the factor of ten.
    result.digits.insert(0, "1").pop_back();
    ++result.exponent;
  }
  return result;
}

// A code held in parts, from which `text` builds the string for r2c and `engineering_text` the
// expected result, so the reference never has to parse a code.
struct EngineeringCode {
  bool markup = false;
  char sign = ' ';           // '+', '-' or ' ' for no flag
  std::optional<int> width;  // below 3: significant digits
  char point = '.';          // '.', '*' or ' ' for none
  int digits = 0;
  bool plus_exponent = false;
  std::optional<int> exponent_digits;

  std::string text() const {
    std::string code = markup ? "e" : "E";
    if (sign != ' ') code += sign;
    if (width) code += std::to_string(*width);
    if (point != ' ') code += point + std::to_string(digits);
    if (plus_exponent || exponent_digits) code += markup ? "E" : "e";
    if (plus_exponent) code += '+';
    if (exponent_digits) code += std::to_string(*exponent_digits);
    return code;
  }
};

struct Expected {
  std::string text;
  std::string warning;
};

/// What an engineering code writes for `x`, whose exact value is `exact`.
Expected engineering_text(double x, const ExactDecimal& exact, const EngineeringCode& code,
                          bool tie_up) {
  const bool significant = code.width && *code.width < 3;
  // Gives 1 to 3 digits before the point. A remainder can be negative in C++, hence the added 3:
  // exponent -4 gives -1, then 2, then 3 digits, as in 123.5E-6.
  const auto before_point = [](int exponent) { return (exponent % 3 + 3) % 3 + 1; };
  const auto digit_count = [&](int exponent) {
    return significant ? std::max({code.digits, 1, before_point(exponent)})
                       : before_point(exponent) + code.digits;
  };
  ExactDecimal value = rounded(exact, digit_count(exact.exponent), tie_up);
  // A carry changes the digits before the point and so the total. With two decimals, 999.996
  // rounds to 10000 and is cut to 100 for 1.00E3, while 99.996 rounds to 1000 and grows to 10000
  // for 100.00E0. Cutting drops only zeros.
  if (value.exponent != exact.exponent) value.digits.resize(digit_count(value.exponent), '0');
  const int integer_digits = before_point(value.exponent);

  std::string number = value.digits;
  number.insert(integer_digits, ".");
  if (code.point == ' ') number.pop_back();
  while (code.point == '*' && number.back() == '0') number.pop_back();
  if (x < 0.) number.insert(0, "-");
  if (code.sign == '+' && x > 0.) number.insert(0, "+");

  const int power = value.exponent - integer_digits + 1;
  std::string exponent = std::to_string(std::abs(power));
  exponent.insert(0, std::max(code.exponent_digits.value_or(1) - int(exponent.size()), 0), '0');
  if (power < 0) exponent.insert(0, "-");
  if (power >= 0 && code.plus_exponent) exponent.insert(0, "+");
  number += code.markup ? "\\cdot 10^{" + exponent + "}" : "E" + exponent;

  // A width below 3 is itself the number of blanks, while a larger one includes the digits before
  // the point: width 5 and two digits leave three blanks.
  int blanks = !code.width ? 0 : significant ? *code.width : *code.width - integer_digits;
  if (code.sign == '-' && x >= 0.) ++blanks;
  for (int i = 0; i < blanks; ++i) number.insert(0, code.markup ? "\\9" : " ");
  const bool crowded = significant && integer_digits > std::max(code.digits, 1);
  return {number, crowded ? "Not enough room for significant digits!" : ""};
}

/// Values where digits are hard to get right: beside powers of ten, beside the points where
/// rounding carries into one more digit, and anywhere.
std::vector<double> hard_values(std::mt19937& random) {
  std::uniform_int_distribution<int> power(-300, 300);
  std::uniform_int_distribution<int> count(1, 45);
  std::uniform_int_distribution<int> step(-2, 2);
  std::uniform_real_distribution<double> mantissa(1., 10.);
  // Moves up to two doubles away from the nearest one, towards zero or upwards, to land just
  // below, on or just above a critical point.
  const auto near = [&](const std::string& decimal) {
    double x = std::strtod(decimal.c_str(), nullptr);
    for (int s = step(random); s != 0; s += s < 0 ? 1 : -1) {
      x = std::nextafter(x, s < 0 ? 0. : HUGE_VAL);
    }
    return x;
  };
  std::vector<double> values;
  for (int i = 0; i < 200; ++i) {
    const std::string exponent = "e" + std::to_string(power(random));
    values.push_back(std::strtod(("1" + exponent).c_str(), nullptr));
    values.push_back(near("1" + exponent));
    // Nines and a final 5 lie halfway to a carry: 0.9995 to three digits is a tie between 0.999
    // and 1.00, until the choice of double tips it.
    values.push_back(near("0." + std::string(count(random), '9') + "5" + exponent));
    values.push_back(mantissa(random) * std::pow(10., power(random)));
  }
  for (double& x : values) {
    if (random() % 2 == 0) x = -x;
  }
  return values;
}

TEST(NumberText, EngineeringDigitsAreTheExactValueRounded) {
  // The doubles nearest to 1e59 and 1e60 lie just below them.
  EXPECT_EQ(r2c(1e59, "E.14"), "100.00000000000000E57");
  // E.14 shows 16 digits and carries to 100, but E.20 shows 22, enough to reach the point where
  // the double departs from 1e59. The endings are digits of the stored value, not padding.
  EXPECT_THAT(r2c(1e59, "E.20"), EndsWith("716879E57"));
  EXPECT_THAT(r2c(1e60, "E.40"), EndsWith("636450E57"));
  std::mt19937 random(16);
  const auto pick = [&](int n) { return static_cast<int>(random() % n); };
  for (const double x : hard_values(random)) {
    const ExactDecimal exact = exact_decimal(std::abs(x));
    for (int trial = 0; trial < 3; ++trial) {
      EngineeringCode code;
      code.markup = pick(4) == 0;
      code.sign = " +-"[pick(3)];
      if (const int width = pick(8); width < 6) code.width = width;
      code.point = " .*"[pick(3)];
      code.digits = code.point == ' ' ? 0 : pick(3) == 0 ? pick(8) : pick(61);
      code.plus_exponent = pick(2) == 0;
      // Three places are enough for the powers of these values. A narrower field could bring a
      // warning that `engineering_text` does not predict.
      if (pick(2) == 0) code.exponent_digits = 3;
      // The most digits that the 64 characters of a result hold.
      while (engineering_text(x, exact, code, true).text.size() > 64) --code.digits;

      SCOPED_TRACE(testing::Message() << std::setprecision(17) << x << " as " << code.text());
      std::string text;
      const std::string err = support::capture([&] { text = r2c(x, code.text()); }).err;
      const Expected up = engineering_text(x, exact, code, true);
      const Expected down = engineering_text(x, exact, code, false);
      // The direction of a tie is left open, so both texts count as right; without a tie they are
      // the same.
      EXPECT_THAT(text, testing::AnyOf(up.text, down.text));
      EXPECT_EQ(err, up.warning.empty()
                         ? ""
                         : "\a\033[1m *** WARNING from R2C:\033[m\n     " + up.warning + "\n");
    }
  }
}

// A fixed-point code with an exponent part shows the exact value over 10^k, not the quotient
// rounded to a double: the double 5.8845e-15 lies just above 5.8845e-15, and "F.15e-3" rounds it up
// to 5.885e-12 thousandths, where the quotient lies just below the half.
TEST(NumberText, FixedDigitsOverAPowerOfTenAreTheExactValueRounded) {
  std::mt19937 random(16);
  const auto pick = [&](int n) { return static_cast<int>(random() % n); };
  int checked = 0;
  for (const double x : hard_values(random)) {
    const ExactDecimal exact = exact_decimal(std::abs(x));
    for (int trial = 0; trial < 3; ++trial) {
      // Shift the value to between 1e-8 and 1e15 over 10^k.
      const int shift = exact.exponent - 15 + pick(24);
      const int decimals = pick(3) == 0 ? pick(4) : pick(40);
      // For 5.8845e-15 as F.15e-3 this is -15 + 3 + 1 + 15 = 4, which gives the digits 5885.
      // Twelve zeros in front then make 0.000000000005885.
      const int count = exact.exponent - shift + 1 + decimals;  // Significant digits shown.
      // `rounded` needs at least one digit. The upper limit leaves room for a minus, the point, E
      // and an exponent of four characters: 56 + 7 = 63, within the 64 allowed.
      if (count < 1 || std::max(exact.exponent - shift + 1, 1) + decimals > 56) continue;
      std::string expected[2];
      for (const bool tie_up : {false, true}) {
        const ExactDecimal value = rounded(exact, count, tie_up);
        // The digits of a whole number of units of the last decimal; a carry makes one more.
        std::string digits = value.digits + (value.exponent != exact.exponent ? "0" : "");
        if (static_cast<int>(digits.size()) <= decimals) {
          digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
        expected[tie_up] = (x < 0. ? "-" : "") + digits + "E" + std::to_string(shift);
      }
      const std::string code = "F." + std::to_string(decimals) + "e" + std::to_string(shift);
      EXPECT_THAT(r2c(x, code), testing::AnyOf(expected[0], expected[1]))
          << std::setprecision(17) << x << " as " << code;
      ++checked;
    }
  }
  // Guards against the skips above emptying the test; 800 values with three trials each give 2400
  // candidates.
  EXPECT_GT(checked, 1000);
  EXPECT_EQ(r2c(5.8845e-15, "F.15e-3"), "0.000000000005885E-3");
}

TEST(NumberText, UnreadableCodesAndOverlongNumbersAreFatal) {
  for (const std::string code : {"I6", "", "F .2", "F.x", "F.-2", "F.2e", "S.2ex"}) {
    EXPECT_FATAL(r2c(1., code), "Illegal format '" + code + "'!  Format for reals required.");
  }
  // 64 characters are allowed, counting what is written: "-" and "+", but no point that goes again.
  for (const auto& [x, code] : {std::pair{-1e62, "F"}, {1e63, "F"}, {1e62, "F*2"}, {2e60, "F.2"}}) {
    // -1e62 has 63 digits and a minus; 2e60 as F.2 has 61 digits, the point and two decimals. Both
    // make 64, and one character more is fatal, as the minus in -2e60 shows below.
    const std::string text = r2c(x, code);
    EXPECT_EQ(text.size(), 64U) << text;
    EXPECT_EQ(std::stod(text), x) << text;
  }
  EXPECT_FATAL(r2c(1e63, "F+"), "Too many digits for fixed-point notation!");
  EXPECT_FATAL(r2c(1e63, "F.0"), "Too many digits for fixed-point notation!");
  EXPECT_FATAL(r2c(1e63, "F.2e3"), "Too many digits for fixed-point notation!");
  EXPECT_FATAL(r2c(1., "S+.60"), "Too many digits!");
  EXPECT_FATAL(r2c(-2e60, "F.2"), "Too many digits for fixed-point notation!");
  EXPECT_FATAL(r2c(1e300, "F*2"), "Too many digits for fixed-point notation!");
  EXPECT_FATAL(r2c(1., "F.2e-999"), "Too many digits for fixed-point notation!");
  EXPECT_FATAL(r2c(1., "S.62"), "Too many digits!");
  EXPECT_FATAL(r2c(1., "E.2147483647"), "Too many digits!");
}

// The third argument replaces the stored code, which applies when the code is empty, in the same
// call too. An explicit code wins for its own call only: r2ch(25., "F", "F.1") gives 25, and the
// next r2ch(25.) gives 25.0.
TEST(NumberText, EachFunctionKeepsItsOwnStoredCode) {
  EXPECT_EQ(r2c(2.5), "2.50");
  EXPECT_EQ(r2c(2.5, {}, "S*6"), "2.5E0");
  EXPECT_EQ(r2c(25.), "2.5E1");
  EXPECT_EQ(r2ch(25.), "25.00");
  EXPECT_EQ(r2ch(25., "F", "F.1"), "25");
  EXPECT_EQ(r2ch(25.), "25.0");
  EXPECT_EQ(r2c(25.), "2.5E1");
  EXPECT_EQ(i2c(7, {}, "I+"), "+7");
  EXPECT_EQ(i2ch(7), "7");
  EXPECT_EQ(i2c(7), "+7");
  EXPECT_THAT(support::capture([] { i2ch(100, "I1"); }).err, HasSubstr("from I2C called by N2C:"));
}

}  // namespace
}  // namespace tessra
