#include "support/table.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <random>

#include "api/state.hpp"
#include "beamlay/beamlay.hpp"
#include "support/files_and_terminal.hpp"
#include "support/layout.hpp"
#include "support/start.hpp"
#include "tessra/modulo.hpp"
#include "tessra/text.hpp"
#include "tracer/table_fields.hpp"

namespace beamlay {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

/// The lines that a trace writes to a file with these columns.
std::vector<std::string> written(std::string_view columns) {
  static int tables = 0;
  const std::string file = "written" + std::to_string(++tables);
  bl_reset();
  bl_set({.wri = columns});
  bl_trace({.file = file});
  return lines_of(read_file(file));
}

/// A straight beam through `count` surfaces that are marked for the write table.
void read_row_of_surfaces(int count) {
  std::string layout = "b 0, 0, 1\n";
  for (int k = 1; k <= count; ++k) layout += "c n, " + std::to_string(k) + ", 0, 5 # S>\n";
  read_layout(layout);
}

TEST(TableFields, KeepTheirWidthAcrossAllMagnitudes) {
  using enum TableKind;
  const std::pair<std::string, std::string> cases[] = {
      {number_field(-0.00123, 4), " -1.230E-3"},
      {number_field(12345.678, 6), "  12.3457E+3"},
      {number_field(2.5e-10, 4), "       0.0"},
      {number_field(2.5e-10, 4, write), "  250.E-12"},
      {number_field(1.5e12, 4), "  1.50E+12"},
      {number_field(1.5e12, 4, write), "  1.500E+12"},
      {number_field(999.99e9, 4), "  1.00E+12"},  // Only rounding takes it to 1e12.
      {number_field(-2e107, 5), " -200.E+105"},
      {number_field(NAN, 4), "       NaN"},
      {reciprocal_field(0.004, 4), "  250.0E+0"},
      {reciprocal_field(0., 4), "   >+1.E+9"},
      {reciprocal_field(-1e-12, 4), "   <-1.E+9"},
      {reciprocal_field(-1e-12, 4, write), " -1.000E+12"},
      // With a digit fewer 999.95E-12 reaches 1e-9; its exponent keeps two digits.
      {reciprocal_field(1 / 9.99951e-10, 5), "  1.000E-09"},
      {reciprocal_field(0., 4, write), "    1.E+30"},
      {reciprocal_field(-1e-31, 4, write), "   -1.E+30"},
  };
  for (const auto& [field, expected] : cases) EXPECT_EQ(field, expected);
}

/// The engineering exponent of `value` rounded to `digits` significant digits, as printf rounds.
int rounded_exponent(double value, int digits) {
  char text[100];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, std::abs(value));
  const int decimal = std::atoi(std::strchr(text, 'e') + 1);
  return decimal - static_cast<int>(tessra::modulo(decimal, 3.));
}

int digit_count(int exponent) {
  return static_cast<int>(std::to_string(std::abs(exponent)).size());
}

TEST(TableFields, RoundingToThePrecisionChoosesTheExponent) {
  using enum TableKind;
  // Around the halfway points below the powers of ten where the exponent changes its digits.
  for (int digits = 3; digits <= 50; ++digits) {
    for (const int power : {12, -9, 100, 3}) {
      const std::string halfway =
          std::string(digits, '9') + "5e" + std::to_string(power - digits - 1);
      double value = std::strtod(halfway.c_str(), nullptr);
      for (int k = 0; k < 3; ++k) value = std::nextafter(value, 0.);
      for (int k = 0; k < 7; ++k, value = std::nextafter(value, 1e300)) {
        for (const TableKind kind : {print, write}) {
          if (kind == print && value < 1e-9) continue;  // Reads 0.0.
          const std::string field = number_field(-value, digits, kind);
          SCOPED_TRACE(field + " of " + std::to_string(value) +
                       (kind == print ? " printed" : " written"));
          // Rounded to the digits asked for, the value needs an exponent of this length. In the
          // print table each further digit takes one of the mantissa, in the write table only
          // below 1.
          const int first = rounded_exponent(value, digits);
          const bool shortened = digit_count(first) > 1 && (kind == print || first < 0);
          const int shown = shortened
                                ? std::max(digits + 1 - (kind == print ? digit_count(first) : 2), 3)
                                : digits;
          const int exponent = rounded_exponent(value, shown);
          const std::size_t e = field.find('E');
          ASSERT_NE(e, field.npos);
          EXPECT_EQ(std::stoi(field.substr(e + 1)), exponent);
          const std::string before = field.substr(0, e);
          const std::string mantissa(tessra::trim(before));
          EXPECT_EQ(std::count_if(mantissa.begin(), mantissa.end(), ::isdigit), shown);
          // Within half a unit of the last digit, and what values so near it can resolve. The
          // mantissa has its sign in front.
          const double unit =
              std::pow(10., exponent + static_cast<int>(mantissa.find('.')) - 1 - shown);
          const double resolved = 8 * (std::nextafter(value, 1e300) - value);
          EXPECT_LE(std::abs(std::stod(mantissa) * std::pow(10., exponent) + value),
                    unit / 2 + resolved);
          if (kind == print) {
            EXPECT_EQ(field.size(), std::max(digits + 6, 8 + digit_count(exponent)));
          }
        }
      }
    }
  }
}

TEST(Table, PrintsTitleHeaderAndRowsUnderOneAnother) {
  start_without_drawing();
  read_layout("b 0, 2, 1, p=0.25 # probe\nc d, 1000, 0, 10 # A name that is too long");
  bl_set({.prt = "nwe"});
  // z0 = pi 1² / 1.064e-3 = 2952.6, w = sqrt(1 + (1000 / z0)²) = 1.0558.
  EXPECT_THAT(
      lines_of(capture([] { bl_trace(); }).out),
      ElementsAre(
          "", "Beam # 1:  probe",
          " rs  s2 a    rd[mm]  ang[deg]   w0t[mm]   w2t[mm]   z0t[mm]   z2t[mm]  power[W] label",
          "  0   0 n       0.0       0.0  1.000E+0  1.000E+0  2.953E+3       0.0  250.0E-3 @ beam "
          "start",
          "  1   1 d  2.000E+0       0.0  1.000E+0  1.056E+0  2.953E+3  1.000E+3  250.0E-3 # A "
          "name that is"));
}

TEST(Table, ColumnListsChooseKeysPrecisionAndWidth) {
  start_without_drawing();
  read_layout("b 0, 0, 1, 185\nc d, -100, 0, 50 # The far dump of the bench>");
  EXPECT_EQ(written("rs x1 y1 x2 y2  Gp1 Gp2 lb").at(0),
            "#rs    x1[mm]    y1[mm]    x2[mm]    y2[mm]  Gp1[deg]  Gp2[deg] label");
  const std::pair<const char*, const char*> cases[] = {
      {"ang,Ang", "-175.0E+0 2+5.000E+0"},
      {"x2_6\tx2_1 x2_x", "-100.000E+0 -100.E+0 -100.0E+0"},
      {"lb_5 rs_6 med Act cp", "# The far du      1  0 d      0"},
      {"lb_40", "# The far dump of the bench"},
  };
  for (const auto& [columns, row] : cases) EXPECT_EQ(written(columns).at(1), row) << columns;

  EXPECT_THAT(capture([] { EXPECT_EQ(written("RS_4 s2").at(1), "  1"); }).err,
              HasSubstr("Illegal print format 'RS' specified! Ignored."));
  EXPECT_FATAL(written("'rs"), "It occured while parsing 'write'!");
}

/// Where each word of `line` ends.
std::vector<std::size_t> word_ends(std::string_view line) {
  std::vector<std::size_t> ends;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] != ' ' && (k + 1 == line.size() || line[k + 1] == ' ')) ends.push_back(k);
  }
  return ends;
}

TEST(Table, HeadingsEndAboveTheLastCharacterOfTheirValues) {
  start_without_drawing();
  // Rounded, the power needs a longer exponent. The beam starts at its waist, with radius 1 mm.
  read_layout("b 0, 0, 1, p=999.99e9\nc d, 100, 0, 10 # end>");
  bl_set({.prt = "nwe"});
  // The write table lets a power of 1e12 widen its field.
  const struct {
    const char* columns;
    bool in_file;
  } cases[] = {
      {"pw s2 pw", false},  {"pw pd_3 s2 pd_3 pw", false}, {"pd_3 pw", false},
      {"pd_3 s2 pd", true}, {"C1t_3 s2 C1t_3", true},      {"R1t s2 R1t_3", true},
  };
  for (const auto& [columns, in_file] : cases) {
    SCOPED_TRACE(columns);
    bl_set({.pri = columns});
    std::vector<std::string> file;
    const Terminal shown = capture([&, list = columns] { file = written(list); });
    const std::vector<std::string> printed = lines_of(shown.out);
    ASSERT_EQ(printed.size(), 5);
    for (const std::size_t row : {3, 4}) EXPECT_EQ(word_ends(printed[row]), word_ends(printed[2]));
    if (in_file) {
      // The "#" may push the first heading along, but none behind it.
      std::vector<std::size_t> values = word_ends(file.at(1));
      std::string header = file.at(0);
      header[0] = ' ';
      std::vector<std::size_t> headings = word_ends(header);
      ASSERT_EQ(values.size(), headings.size());
      EXPECT_LE(headings[0] - values[0], 1);
      values.erase(values.begin());
      headings.erase(headings.begin());
      EXPECT_EQ(values, headings);
    }
    EXPECT_EQ(shown.err, "");
  }

  // Three digits are too few for a mantissa and an exponent of two digits.
  bl_set({.pri = "pw_3 s2 pw_3"});
  EXPECT_EQ(count_of(capture([] { bl_trace(); }).err, "Width of exponent field too small!"), 1);
}

/// A decimal number: its digits, the first not 0, and the power of ten of the first.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

/// The exact value of `x` (finite, not 0): m 2^q = m 5^-q / 10^-q, every digit of it.
Decimal exact_decimal(double x) {
  int q = 0;
  const double fraction = std::frexp(std::abs(x), &q);
  auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  q -= 53;
  // A whole number in base 10^9, from the lowest word on.
  std::vector<std::uint64_t> words;
  for (; m != 0; m /= 1'000'000'000) words.push_back(m % 1'000'000'000);
  for (int k = 0; k < std::abs(q); ++k) {
    std::uint64_t carry = 0;
    for (std::uint64_t& word : words) {
      carry += word * (q > 0 ? 2 : 5);
      word = carry % 1'000'000'000;
      carry /= 1'000'000'000;
    }
    if (carry != 0) words.push_back(carry);
  }
  std::string digits = std::to_string(words.back());
  for (auto word = words.rbegin() + 1; word != words.rend(); ++word) {
    const std::string part = std::to_string(*word);
    digits += std::string(9 - part.size(), '0') + part;
  }
  const int shift = q < 0 ? -q : 0;
  const int exponent = static_cast<int>(digits.size()) - 1 - shift;
  digits.resize(digits.find_last_not_of('0') + 1);
  return {digits, exponent};
}

/// `value` rounded to `count` significant digits, a tie to an even last digit.
Decimal rounded(const Decimal& value, int count) {
  Decimal result{value.digits.substr(0, count), value.exponent};
  result.digits.resize(count, '0');
  const std::string rest = value.digits.size() > static_cast<std::size_t>(count)
                               ? value.digits.substr(count)
                               : std::string();
  const bool up = !rest.empty() && (rest[0] > '5' || (rest[0] == '5' && rest.size() > 1) ||
                                    (rest == "5" && (result.digits.back() - '0') % 2 == 1));
  if (!up) return result;
  int k = count - 1;
  for (; k >= 0 && result.digits[k] == '9'; --k) result.digits[k] = '0';
  if (k >= 0) {
    ++result.digits[k];
  } else {
    result.digits.insert(0, "1");
    result.digits.pop_back();
    ++result.exponent;
  }
  return result;
}

/// The power of ten, a multiple of 3, of `value` in engineering notation.
int engineering_power(const Decimal& value) {
  return value.exponent - static_cast<int>(tessra::modulo(value.exponent, 3.));
}

/// `x` in engineering notation with `count` significant digits: a power of ten that is a multiple
/// of 3 with at least `power_digits` digits, and one to three digits before the point.
std::string engineering_word(double x, int count, std::size_t power_digits) {
  const Decimal value = rounded(exact_decimal(x), count);
  const int before_point = value.exponent - engineering_power(value) + 1;
  const int power = engineering_power(value);
  std::string digits = std::to_string(std::abs(power));
  digits.insert(0, power_digits - std::min(power_digits, digits.size()), '0');
  return (x < 0 ? "-" : "") + value.digits.substr(0, before_point) + "." +
         value.digits.substr(before_point) + "E" + (power < 0 ? "-" : "+") + digits;
}

/// The word that the write table shows for `x` with `count` digits. From 1e12 up the exponent
/// takes the digits it needs and widens the field; below 1e-9, as rounded, the field keeps its
/// width: a digit fewer (3 at the least) and a two-digit exponent.
std::string written_word(double x, int count) {
  if (engineering_power(rounded(exact_decimal(x), count)) > -10) {
    return engineering_word(x, count, 1);
  }
  return engineering_word(x, std::max(count - 1, 3), 2);
}

TEST(Table, WrittenNumbersKeepTheirDigitsAndLaterColumnsMoveByAWiderField) {
  start_without_drawing();
  std::mt19937 random(23);
  const auto magnitude = [&](int least, int most) {
    const double sign = std::uniform_int_distribution(0, 1)(random) == 0 ? -1. : 1.;
    return sign * std::uniform_real_distribution(1., 10.)(random) *
           std::pow(10., std::uniform_int_distribution(least, most)(random));
  };
  const std::vector<std::string> keys = {"x2", "y2", "pw", "w2t", "s2"};
  for (int trial = 0; trial < 400; ++trial) {
    // Offsets, powers and radii on either side of 1e-9 and of 1e12, and far beyond.
    const double y = magnitude(-29, 15);
    const double x = std::abs(magnitude(-2, 14));
    char layout[200];
    std::snprintf(layout, sizeof layout, "b 0, %.17g, %.17g, p=%.17g\nc d, %.17g, %.17g, 10 # End>",
                  y, std::abs(magnitude(-12, 14)), std::abs(magnitude(-29, 20)), x, y);
    bl_reset(2);
    read_layout(layout);
    // The file's "#" takes the blank in front of the first heading. All columns in the first piece
    // of a row, those that start in its first 100 positions.
    std::vector<std::pair<std::string, int>> columns = {{"s2", 4}};
    std::string list = "s2 ";
    for (int width = 0, k = std::uniform_int_distribution(1, 6)(random); k > 0; --k) {
      const std::string& key = keys[std::uniform_int_distribution<std::size_t>(0, 4)(random)];
      const int digits = std::uniform_int_distribution(3, 22)(random);
      if ((width += digits + 6) > 90) break;
      columns.emplace_back(key, digits);
      list += key + "_" + std::to_string(digits) + " ";
    }
    SCOPED_TRACE(std::string(layout) + "\n" + list);
    const std::vector<std::string> file = written(list);
    ASSERT_EQ(file.size(), 2);
    const RaySegment& segment = state().trace.rs(1);
    ASSERT_EQ(segment.s2, 1);
    const std::map<std::string, double> traced = {
        {"x2", segment.x2}, {"y2", segment.y2}, {"pw", segment.power()}, {"w2t", segment.w2.t}};

    std::string header = file[0];
    header[0] = ' ';
    const std::vector<std::size_t> headings = word_ends(header);
    const std::vector<std::size_t> values = word_ends(file[1]);
    const std::vector<std::string_view> words = tessra::split_words(file[1]);
    ASSERT_EQ(words.size(), columns.size());
    ASSERT_EQ(headings.size(), columns.size());
    // How far the fields so far have reached beyond their columns, and moved those behind them.
    std::size_t moved = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const auto& [key, digits] = columns[k];
      if (key == "s2") {
        EXPECT_EQ(words[k], "1");
      } else {
        const std::string expected = written_word(traced.at(key), digits);
        EXPECT_EQ(words[k], expected) << key;
        // A blank, the sign or a blank, and the rest of the word.
        const std::size_t field = 2 + expected.size() - (expected[0] == '-' ? 1 : 0);
        moved += field - std::min<std::size_t>(field, digits + 6);
      }
      EXPECT_EQ(values[k], headings[k] + moved) << key;
    }
  }
}

TEST(Table, TheFileHeaderKeepsEveryHeadingWhole) {
  start_without_drawing();
  read_layout("b 0, 0, 1, p=0.5\nc d, 100, 0, 10 # end>");
  // Headings in millimetres and degrees. Some fill their column, some start at its left.
  const std::map<std::string, std::string> headings = {
      {"lb", "label"},      {"act", "a"},          {"Act", "asoi"},     {"md", "md"},
      {"rs", "rs"},         {"s2", "s2"},          {"pw", "power[W]"},  {"pd", "pd[W/mm^2]"},
      {"C1t", "C1t[1/mm]"}, {"R2s", "R2s[mm]"},    {"Ang", "Ang[deg]"}, {"ang", "ang[deg]"},
      {"tlt", "f_tlt[mm]"}, {"Gp1t", "Gp1t[deg]"}, {"x2", "x2[mm]"},    {"pa", "p_abs[W]"}};
  std::vector<std::string> keys;
  for (const auto& heading : headings) keys.push_back(heading.first);
  std::mt19937 random(18);
  for (int trial = 0; trial < 300; ++trial) {
    std::string list;
    std::vector<std::string> expected;
    for (int k = std::uniform_int_distribution(1, 4)(random); k > 0; --k) {
      const std::string& key = keys[std::uniform_int_distribution<std::size_t>(0, 15)(random)];
      const int digits = std::uniform_int_distribution(2, 6)(random);
      list += key + (digits < 3 ? " " : "_" + std::to_string(digits) + " ");
      expected.push_back(headings.at(key));
    }
    SCOPED_TRACE(list);
    const std::vector<std::string> file = written(list);
    ASSERT_EQ(file.size(), 2);
    ASSERT_THAT(file[0], testing::StartsWith("#"));
    const std::string header = file[0].substr(1);
    const std::vector<std::string_view> words = tessra::split_words(header);
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), expected);
  }
}

TEST(Table, EveryValueIsOneWordInAnyDirection) {
  constexpr double degree = std::numbers::pi / 180;
  start_without_drawing();
  bl_set({.prt = "nwe"});
  // Columns of every kind but the label, whose text may hold blanks.
  const std::vector<std::string> keys = {"rs",  "s1", "s2",  "act", "Act", "md",  "cp",  "rd",
                                         "x2",  "y2", "pw",  "ph",  "R1t", "C2s", "Gp2", "an2",
                                         "w0t", "pd", "ang", "Ang", "Ang", "Ang"};
  std::mt19937 random(6);
  const auto pick = [&](int least, int most) {
    return std::uniform_int_distribution(least, most)(random);
  };
  for (int trial = 0; trial < 300; ++trial) {
    // On a right angle, just beside it, or anywhere between two.
    const double offsets[] = {0.,   1e-10, -1e-10,
                              1e-7, -3e-7, std::uniform_real_distribution(-45., 45.)(random)};
    const double direction = 90. * pick(-4, 8) + offsets[pick(0, 5)];
    std::vector<int> digits;
    std::vector<std::string> columns;
    std::string list;
    for (int k = pick(1, 8); k > 0; --k) {
      columns.push_back(keys[pick(0, static_cast<int>(keys.size()) - 1)]);
      digits.push_back(pick(2, 8));
      list +=
          columns.back() + (digits.back() == 2 ? " " : "_" + std::to_string(digits.back()) + " ");
      if (digits.back() == 2) digits.back() = 4;
    }
    char layout[200];
    std::snprintf(layout, sizeof layout,
                  "b 0, 0, 1, %.17g # In>\nc d, %.17g, %.17g, 10, ag=%.17g # End>", direction,
                  100 * std::cos(direction * degree), 100 * std::sin(direction * degree),
                  direction);
    SCOPED_TRACE(std::string(layout) + "\n" + list);
    bl_reset(2);
    read_layout(layout);
    bl_set({.pri = list});
    std::vector<std::string> file;
    const std::vector<std::string> printed = lines_of(capture([&] { file = written(list); }).out);
    ASSERT_EQ(printed.size(), 5);
    ASSERT_EQ(file.size(), 3);
    for (const std::string& row : {printed[3], printed[4], file[1], file[2]}) {
      const std::vector<std::string_view> words = tessra::split_words(row);
      ASSERT_EQ(words.size(), columns.size()) << row;
      for (std::size_t k = 0; k < columns.size(); ++k) {
        if (columns[k] != "Ang") continue;
        // The nearest right angle, and the rest to the direction.
        const std::string word(words[k]);
        const int quadrant = word[0] - '0';
        const double rest = std::stod(word.substr(1));
        EXPECT_EQ(quadrant, static_cast<int>(tessra::modulo(std::round(direction / 90), 4.)))
            << word;
        EXPECT_LE(std::abs(rest), 45.) << word;
        const double shown = std::remainder(90. * quadrant + rest - direction, 360.);
        EXPECT_LE(std::abs(shown), std::abs(rest) * std::pow(10., 1 - digits[k]) + 1e-9) << word;
      }
    }
  }
}

TEST(Table, EveryRealColumnShowsItsOwnQuantity) {
  start_without_drawing();
  bl_set({.lambda = 1e-3});
  read_layout(
      "b -20, 0, wt=0.2, ws=0.3, p=2\n"
      "c r, 0, 0, 10, ag=-45, r=0.5<30\n"  // Turns the beam upwards.
      "c d, 1, 100, 10, ag=90 # end>");
  std::map<std::string, double> expected = {
      {"x1", 0}, {"y1", 0},    {"x2", 0},    {"y2", 100}, {"rd", 1}, {"dx", -1},
      {"dy", 0}, {"ang", 90},  {"an1", 135}, {"an2", 0},  {"pw", 1}, {"ph", 30},
      {"pa", 0}, {"tpp", 120}, {"ipp", 100}, {"s1", 1},   {"s2", 2}, {"rs", 2}};
  for (const auto& [plane, w0] : {std::pair<std::string, double>{"t", 0.2}, {"s", 0.3}}) {
    const double z0 = std::numbers::pi * w0 * w0 / 1e-3;
    expected.insert({{"w0" + plane, w0}, {"z0" + plane, z0}});
    for (const auto& [end, z] : {std::pair<std::string, double>{"1", 20}, {"2", 120}}) {
      const double radius = -(z + z0 * z0 / z);
      const double gouy = std::atan(z / z0) / 2 * 180 / std::numbers::pi;
      const std::string suffix = end + plane;
      expected.insert({{"w" + suffix, w0 * std::hypot(1, z / z0)},
                       {"z" + suffix, z},
                       {"R" + suffix, radius},
                       {"C" + suffix, 1 / radius},
                       {"gp" + suffix, gouy},
                       {"Gp" + suffix, gouy}});
      expected["Gp" + end] += gouy;
    }
  }
  expected["pd"] = 1 / (std::numbers::pi * expected["w2t"] * expected["w2s"]);

  std::string keys;
  for (const auto& column : expected) keys += column.first + " ";
  const Row row = traced_rows(keys).at(0);
  for (const auto& [key, value] : expected) EXPECT_NEAR(row.at(key), value, 1e-9) << key;
}

TEST(Table, IntegersLoseNoDigitAndNeverRunTogether) {
  start_without_drawing();
  read_row_of_surfaces(10'000);
  const std::vector<std::string> lines = written("rs x2 rs");
  EXPECT_EQ(lines.at(999), "999  999.0E+0 999");
  EXPECT_EQ(lines.at(1234), "1234  1.234E+3 1234");
  EXPECT_EQ(lines.at(10'000), "****  10.00E+3 ****");
}

TEST(Table, BeamStartHasARowWhileTheLatestNamedBeamAsksForIt) {
  start_without_drawing();
  bl_set({.wri = "s2"});
  const auto surfaces_written = [](int ib) {
    static int tables = 0;
    const std::string file = "start" + std::to_string(++tables);
    bl_reset();
    bl_trace({.ib = ib, .file = file});
    std::string surfaces;
    for (const std::string& line : lines_of(read_file(file))) surfaces += tessra::trim(line);
    return surfaces;
  };
  const std::string layout = "b 0, 0, 1 # In>\nb 0, 0, 1\nb 0, 0, 1 # Out\nc d, 10, 0, 5 # End>";

  // A beam without a name keeps what the one traced before it had chosen.
  read_layout(layout);
  std::vector<std::string> rows;
  for (const int ib : {1, 2, 3, 2, 1}) rows.push_back(surfaces_written(ib));
  EXPECT_THAT(rows, ElementsAre("#s201", "#s201", "#s21", "#s21", "#s201"));

  // A new layout, or a new page, starts without that row.
  bl_reset(2);
  read_layout("b 0, 0, 1\nc d, 10, 0, 5 # End>");
  EXPECT_EQ(surfaces_written(1), "#s21");
  bl_reset(2);
  read_layout(layout);
  EXPECT_EQ(surfaces_written(1), "#s201");
  start_without_drawing();
  bl_set({.wri = "s2"});
  read_layout("b 0, 0, 1\nc d, 10, 0, 5 # End>");
  EXPECT_EQ(surfaces_written(1), "#s21");
}

TEST(Table, SameFileIsAppendedToHoweverLongItsName) {
  start_without_drawing();
  read_row_of_surfaces(1);
  bl_set({.pri = "s2"});
  const std::string stem(80, 'f');
  for (const char* ending : {".txt", ".TXT", ".dat"}) bl_trace({.file = stem + ending});
  EXPECT_EQ(read_file(stem + ".txt"), "#s2\n  1\n \n#s2\n  1\n");
  EXPECT_EQ(read_file(stem + ".dat"), "#s2\n  1\n");
  EXPECT_EQ(capture([] { bl_trace({.file = " *"}); }).out, "#s2\n  1\n");
  EXPECT_FATAL(bl_trace({.file = "no/folder"}), "no/folder");
}

TEST(Table, CallersArrayTakesLongRowsInPiecesAndIsNeverOverrun) {
  start_without_drawing();
  read_row_of_surfaces(3);
  bl_set({.wri = "x2 x2 x2 x2 x2 x2 x2 x2 x2 x2 s2"});
  CharArray data = CharArray::blank(100, 3);
  const Terminal shown = capture([&] { bl_trace({.file = "all.txt", .data = &data}); });
  EXPECT_EQ(count_of(data(1), "  1.000E+0"), 10);
  EXPECT_EQ(data(2), "    1");
  EXPECT_EQ(count_of(data(3), "  2.000E+0"), 10);
  EXPECT_EQ(count_of(shown.err, "Number of data lines exceeds size of output-data array!"), 1);
  EXPECT_THAT(lines_of(read_file("all.txt")).at(3), testing::EndsWith("  3.000E+0   3"));

  CharArray narrow(8, {"a", "b", "c", "left over"});
  bl_set({.wri = "x2"});
  EXPECT_THAT(capture([&] { bl_trace({.data = &narrow}); }).err,
              HasSubstr("Length of data string (10) exceeds length of output-data array!"));
  EXPECT_EQ(narrow(4), "");
}

}  // namespace
}  // namespace beamlay
