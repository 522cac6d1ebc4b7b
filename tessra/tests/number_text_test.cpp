#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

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
      ASSERT_NEAR(std::stod(r2c(x, code)) / x, 1., 5.1e-10) << x << " as " << code;
    }
  }
}

TEST(NumberText, UnreadableCodesAndOverlongNumbersAreFatal) {
  for (const std::string code : {"I6", "", "F .2", "F.x", "F.-2", "F.2e", "S.2ex"}) {
    EXPECT_FATAL(r2c(1., code), "Illegal format '" + code + "'!  Format for reals required.");
  }
  // 64 characters are allowed, counting what is written: "-" and "+", but no point that goes again.
  for (const auto& [x, code] : {std::pair{-1e62, "F"}, {1e63, "F"}, {1e62, "F*2"}, {2e60, "F.2"}}) {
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
