/*
 * Pins down the text rules: ASCII case change, blank-padded comparison, quote-aware search,
 * optional arguments and free-form reading. The reading tests go through one helper that checks
 * the status and the value together, so that a failed read is also shown to leave the old value
 * alone.
 */
#include <array>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using testing::ElementsAre;

TEST(Text, CaseTouchesAsciiLettersOnly) {
  // The characters `, {, @ and [ border the letter ranges and would show a limit that is off by
  // one.
  EXPECT_EQ(c2u("Grüße `az{"), "GRüßE `AZ{");
  EXPECT_EQ(c2l("ÄB @AZ["), "Äb @az[");
}

TEST(Text, ComparisonPadsWithBlanks) {
  EXPECT_EQ(compare_padded("ab  ", "ab"), 0);
  // The shorter text is padded with a blank, which sorts after a tab.
  EXPECT_GT(compare_padded("ab", "ab\t"), 0);
  EXPECT_LT(compare_padded("0.42a", version), 0);
}

TEST(Text, FindelSkipsQuotedParts) {
  // Positions count from 1. A blank inside an unclosed quote gives the negated code of that quote,
  // -39 or -34; with no blank at all the result is 0, even if a quote is open.
  const std::pair<const char*, int> cases[] = {
      {"a 'b c' d", 2}, {"'b c' d", 6},    {"'b c d", -39},     {"abc", 0},
      {"'abc", 0},      {"'a'\"b c", -34}, {"\"it's a\" b", 9}, {"'a b''c d'", 0},
  };
  for (const auto& [text, position] : cases) EXPECT_EQ(findel(text, " "), position) << text;
}

TEST(OptionalArguments, FirstGivenSearchDecides) {
  EXPECT_EQ(optchar("abc  "), 3);
  // `scan_set` finds b at 2, although `substr` would give 3.
  EXPECT_EQ(optchar("abcb", {.scan_set = "cb", .substr = "cb"}), 2);
  EXPECT_EQ(optchar("abcb", {.substr = "cb", .verify_set = "x"}), 3);
  EXPECT_EQ(optchar("abcb", {.verify_set = "abc"}), 0);
  EXPECT_EQ(optchar({}, {.verify_set = "abc"}), 1);
  EXPECT_EQ(optchar({}, {.verify_set = "abc", .idef = 4}), 4);
  EXPECT_FALSE(optsw(0, true));
}

/// Reads `text` into a value that held `before`.
template <class T>
void expect_read(std::string_view text, const T& before, ReadStatus status, const T& after) {
  T value = before;
  EXPECT_EQ(read_free_form(text, value), status) << text;
  EXPECT_EQ(value, after) << text;
}

TEST(FreeForm, NumbersMustFitTheirType) {
  expect_read(" +12, 3", 7, ReadStatus::ok, 12);
  expect_read("  ", 7, ReadStatus::end, 7);
  // 2147483648 is one more than a 32-bit int can hold.
  for (const char* text : {"1.", "1e3", "+-1", "-", "2147483648", "'1'", "2*3"}) {
    expect_read(text, 7, ReadStatus::failed, 7);
  }
  const std::pair<const char*, double> reals[] = {
      {"-.5/", -0.5}, {"4.D-01", 0.4}, {"+3", 3.}, {"1e+2 x", 100.}, {"1e-999", 0.}};
  for (const auto& [text, value] : reals) expect_read(text, 7., ReadStatus::ok, value);
  for (const char* text : {".", "1e", "1.2.3", "nan", "-inf", "0x10", "1e999", ".e999", "1x"}) {
    expect_read(text, 7., ReadStatus::failed, 7.);
  }
}

TEST(FreeForm, TextsAreWordsOrQuoted) {
  const std::string old = "old";
  expect_read(" it's/x", old, ReadStatus::ok, {"it's"});
  // Inside quotes a doubled quote stands for one, and commas and slashes are plain text.
  expect_read("'a, ''b''/\"' c", old, ReadStatus::ok, {"a, 'b'/\""});
  expect_read("\"\"", old, ReadStatus::ok, {""});
  // The doubled quote in the second text leaves it open; in the third, no separator follows the
  // closing quote.
  for (const char* text : {"'open", "'a''", "'a'b"})
    expect_read(text, old, ReadStatus::failed, old);
}

TEST(FreeForm, ItemsMayBeLeftOut) {
  std::array<double, 6> values = {9., 9., 9., 9., 9., 9.};
  // Empty places between commas keep items 1 and 3, and the slash ends reading with `ok` before
  // the 4, so item 6 stays 9.
  EXPECT_EQ(read_free_form(", 1 , ,2\t3 / 4", values), ReadStatus::ok);
  EXPECT_THAT(values, ElementsAre(9., 1., 9., 2., 3., 9.));
  // Running out of text gives `end`, but the 5 already read is stored.
  EXPECT_EQ(read_free_form("5,", values), ReadStatus::end);
  EXPECT_THAT(values, ElementsAre(5., 1., 9., 2., 3., 9.));
}

}  // namespace
}  // namespace tessra
