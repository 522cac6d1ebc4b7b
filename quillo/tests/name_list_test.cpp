/*
 * Reads name-list text into a small set of bound variables and compares all of them with the
 * expected values, or expects a refusal. Each case goes through `read`, which finds one group
 * after another with a single cursor and stops at the first malformed one.
 */
#include "document/name_list.hpp"

#include <gmock/gmock.h>

#include <array>

namespace quillo {
namespace {

struct Values {
  int n = 0;
  double x = 0.;
  std::string text{};
  // Starts at 9 so that an element the text skips can be told from one set to 0.
  std::array<double, 4> box{9., 9., 9., 9.};

  bool operator==(const Values&) const = default;
};

/// The values after all groups; none when one is malformed.
std::optional<Values> read(std::string_view text) {
  Values values;
  // The keys point into `values`, so what one group sets stays for the next: a later group
  // overrides only what it names.
  const NameListKeys keys{
      {"n", &values.n}, {"x", &values.x}, {"text", &values.text}, {"box", std::span(values.box)}};
  TextCursor input(text);
  while (find_name_list_group(input, "group")) {
    if (!read_name_list_group(input, keys)) return std::nullopt;
  }
  return values;
}

TEST(NameList, ReadsEveryForm) {
  // An omitted value keeps the old one: `n=1 n=,` leaves 1, and `box=2* 2*-1.5` skips two elements
  // and sets the last two to -1.5. A longer name such as `&groups` does not match, nor does a
  // group behind `!` on the same line.
  const std::pair<std::string_view, Values> cases[] = {
      {"", {}},
      {"&group/", {}},
      {"&groups n=1/ &other n=2/ ! &group n=3/\n group n=4/", {}},
      {"junk $GROUP,N = -3 X=4.E-01 $End junk", {.n = -3, .x = 0.4}},
      {"&group! n=1 /\n\tn\n=\n2! x=1\n,x=+3&end", {.n = 2, .x = 3.}},
      {"&group n=1 n=2 x=1/ &group x=5/", {.n = 2, .x = 5.}},
      {"&group n=1 n=, x= /", {.n = 1}},
      {R"(&group text='it''s "a/b" ! &end'/)", {.text = R"(it's "a/b" ! &end)"}},
      {"&group text=1*\"two\n lines\" n=1/", {.n = 1, .text = "two lines"}},
      {"&group box=1, 2 3 n=1/", {.n = 1, .box = {1, 2, 3, 9}}},
      {"&group box=,2,,4,/", {.box = {9, 2, 9, 4}}},
      {"&group box=2* 2*-1.5/", {.box = {9, 9, -1.5, -1.5}}},
      {"&group box(3)=3 box( 1 : 2 ) = 1, 2/", {.box = {1, 2, 3, 9}}},
      {"&group box(:1)=1 box(3:)=2*0/", {.box = {1, 9, 0, 0}}},
  };
  for (const auto& [text, values] : cases) EXPECT_EQ(read(text), values) << text;
}

TEST(NameList, RefusesMalformedGroups) {
  // Among these are repeats that overrun the four elements, down to a count of 2147483647, the
  // largest 32-bit integer, and groups left without an end.
  for (const std::string body : {"m=1/",      "n 1/",           "=1/",
                                 "n=1.5/",    "n=99999999999/", "n='1'/",
                                 "n=1 2/",    "n(1)=1/",        "x=1x/",
                                 "x=abc/",    "x=1e999/",       "text=abc/",
                                 "text=1/",   "text='open/",    "text='a'n=1/",
                                 "box=5*1/",  "box=0*1/",       "box=2147483647* 1/",
                                 "box(0)=1/", "box(5)=1/",      "box()=1/",
                                 "box(1=1/",  "box(3:2)=1/",    "box(1:2)=1,2,3/",
                                 "n=1",       "n=1 &group n=2/"}) {
    EXPECT_FALSE(read("&group " + body)) << body;
  }
}

}  // namespace
}  // namespace quillo
