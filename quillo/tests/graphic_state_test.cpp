/*
 * Colours, dash patterns, pen settings and fonts are set through the library and compared with the
 * PostScript they write or with measurements by Ghostscript. The colour and pattern tables belong
 * to the library and outlive pages and documents until ps_exit is called with dealloc, so what one
 * call defines decides which index the next one gets. ColorModel repeats the rules for the colour
 * table independently, and the long random test compares the two step by step.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document/fonts.hpp"
#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"

namespace quillo {
namespace {

using support::capture;
using support::drawn_by;
using testing::HasSubstr;

Rgb color(int ci) {
  // The odd start value shows whether get_color writes a result in the error cases too.
  Rgb rgb{9., 9., 9.};
  get_color(rgb, ci);
  return rgb;
}

TEST(Colors, AreDefinedFreedAndReused) {
  const std::string page = drawn_by([] {
    // Colours 0 to 15 exist from the start, so the first new one takes 16 and doubles the table to
    // 32. Calling with an index and sel = false frees 5, which the next request for a free index
    // gets back. Index 128 needs 129 entries and brings the table to 256.
    EXPECT_EQ(set_color({.rgb = {{0.12345, 0.5, 1.0000005}}}), 16);
    EXPECT_EQ(set_color({.ci = 5, .sel = false}), 5);
    EXPECT_EQ(set_color({.rgb = {{0., 0., 0.}}, .ci = -1, .sel = true}), 5);
    EXPECT_EQ(set_color({.rgb = {{1., 1., 1.}}, .ci = 128}), 128);
    EXPECT_EQ(set_color({.ci = 3}), 3);
    EXPECT_EQ(set_color(), -1);
  });
  EXPECT_EQ(page,
            "32/CT RA CT 16 [ 0.123 0.5 1. ] put CT 5 [ 0. 0. 0. ] put 5 SC "
            "256/CT RA CT 128 [ 1. 1. 1. ] put");
  // The page shows three decimals, while the table keeps 0.12345 in full and limits 1.0000005 to
  // 1.
  EXPECT_EQ(color(16), (Rgb{0.12345, 0.5, 1.}));
  ps_exit({.dealloc = true});
  EXPECT_EQ(color(5), (Rgb{1., 1., 0.}));
}

/// Which entries of a colour table are defined, kept apart from the library.
class ColorModel {
 public:
  // Without an index the lowest free one is taken. The size grows to the next power of two that
  // holds the index, 16 giving 32, but stops at 65535 entries, so that 65534 is the highest index.
  int define(std::optional<int> ci) {
    const int index = ci ? *ci : lowest_free();
    if (index >= size()) defined_.resize(std::min<std::size_t>(std::bit_ceil(index + 1u), 65535));
    defined_[index] = true;
    return index;
  }
  // Freeing leaves the size alone; release alone brings the table back to its 16 colours.
  void free(int ci) { defined_[ci] = false; }
  void release() { defined_.assign(16, true); }
  int size() const { return static_cast<int>(defined_.size()); }

 private:
  // In a full table the search ends at the size itself, the first index beyond it, and define then
  // enlarges the table.
  int lowest_free() const {
    return static_cast<int>(std::ranges::find(defined_, false) - defined_.begin());
  }
  std::vector<bool> defined_ = std::vector<bool>(16, true);
};

TEST(Colors, ANewColorTakesTheLowestFreeIndex) {
  // Long runs of definitions with frees, definitions by index, new documents, which define the
  // background 0, and released tables among them.
  std::mt19937 random(8);
  const auto pick = [&](int n) { return static_cast<int>(random() % n); };
  ColorModel model;
  ps_init({.fileout = "colors"});
  for (int step = 0; step < 20000; ++step) {
    const int what = pick(100);
    const Rgb rgb{pick(2) * 1., 0.5, 0.};
    if (what < 55) {
      // The test stops at the first difference, because from there on model and library would
      // disagree at nearly every step.
      ASSERT_EQ(set_color({.rgb = rgb}), model.define({})) << step;
    } else if (what < 88) {
      // Mostly near the start, where the table is full.
      const int ci = pick(3) == 0 ? pick(model.size()) : pick(std::min(model.size(), 64));
      set_color({.ci = ci, .sel = false});
      model.free(ci);
    } else if (what < 97) {
      // A negative index asks for the lowest free one too.
      const int ci = pick(std::min(2 * model.size(), 8192));
      const bool negative = pick(2) == 0;
      ASSERT_EQ(set_color({.rgb = rgb, .ci = negative ? -1 - ci : ci}),
                model.define(negative ? std::nullopt : std::optional(ci)))
          << step;
    } else if (what < 99) {
      ps_init({.fileout = "colors" + std::to_string(step)});
      // Colour 0 may have been freed before, and the new document defines it again, so the model
      // has to follow.
      model.define(0);
    } else {
      ps_exit({.dealloc = true});
      model.release();
      ps_init({.fileout = "colors" + std::to_string(step)});
      model.define(0);
    }
  }
  ps_exit();
}

TEST(Colors, ErrorsGiveColorZero) {
  const auto terminal = capture([] {
    // Components are limited to the range 0 to 1, and one that is not a number becomes 0. This
    // first colour takes index 16, so the table has 32 entries: 32 lies outside, while 17 lies
    // inside but is undefined.
    EXPECT_EQ(color(set_color({.rgb = {{1.2, NAN, -0.3}}})), (Rgb{1., 0., 0.}));
    EXPECT_EQ(set_color({.ci = 32}), 0);
    EXPECT_EQ(set_color({.ci = 17}), 0);
    EXPECT_EQ(color(17), Rgb{});
    EXPECT_EQ(color(-1), Rgb{});
  });
  for (const char* text :
       {"Illegal rgb value", "Color index 32 outside current range of color table!  Set to 0 .",
        "Color for index 17 undefined!", "Color of index 17 not set!",
        "Illegal color index -1 !"}) {
    EXPECT_EQ(support::count_of(terminal.err, text), 1) << text;
  }
  EXPECT_EQ(set_color({.rgb = Rgb{}, .ci = 65534}), 65534);
  EXPECT_FATAL(set_color({.rgb = Rgb{}, .ci = 65535}), "Maximum size of color table exceeded!");
}

TEST(Tables, ServeLaterPagesAndFollowingDocuments) {
  ps_init({.pform = "A6", .fileout = "first"});
  // Index 1234 needs 1235 entries and so a table of 2048. Both tables are written again after the
  // page comment of page 2, so that the page does not depend on the one before.
  const int ci = set_color({.rgb = {{0., 0.2, 1.}}, .ci = 1234});
  const int lp = ps_pattern({.pat = "[100 100]"});
  ps_init();
  ps_init({.pform = "A6", .fileout = "second"});
  ps_line(0, {.x1 = 0., .y1 = 50., .x2 = 100., .ci = ci, .lw = 2., .lp = lp});
  ps_exit();

  EXPECT_THAT(support::read_file("first.ps"),
              HasSubstr("%%Page: 2 2\n2048/CT RA CT 1234 [ 0.000 0.200 1.000] put 16/PT RA "
                        "PT 8 [[100 100]0.] put"));
  const support::Picture picture("second.ps");
  // The dashes and gaps are 10 mm long and start at x = 0, so 25 lies in a dash and 35 in a gap.
  // The green part is 0.2 * 255 = 51.
  EXPECT_EQ(picture.at(25, 50), (support::Rgb{0, 51, 255}));
  EXPECT_FALSE(picture.inked(35, 50));
}

TEST(Patterns, AreDefinedWholeAndSelected) {
  // Eleven elements are the most a pattern may have; with long numbers they show that the text is
  // not cut.
  std::string longest = "[";
  for (int i = 0; i < 11; ++i) longest += " 100.125";
  longest += "]5.";
  const std::string page = drawn_by([&] {
    EXPECT_EQ(ps_pattern({.pat = "[30 10] "}), 8);
    EXPECT_EQ(ps_pattern({.pat = longest, .ip = 100, .sel = true}), 100);
    EXPECT_EQ(ps_pattern({.ip = 3, .sel = true}), 3);
  });
  EXPECT_EQ(page,
            "16/PT RA PT 8 [[30 10]0.] put 128/PT RA PT 100 [" + longest + "] put 100 LP 3 LP");
  EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
}

TEST(Patterns, BadRequestsDefineNothing) {
  // Patterns 0 to 7 exist at first, so index 8 is the first one outside. Twelve elements are one
  // too many. Text after the offset is refused because it would otherwise be run with the page.
  const std::pair<PatternOptions, const char*> cases[] = {
      {{}, "Missing argument(s)!"},
      {{.ip = 8}, "Pattern index 8 outside current range of pattern table!  Set to 0 ."},
      {{.pat = "[1 2 3 4 5 6 7 8 9 10 11 12]", .sel = true}, "Maximum number (11) of elements"},
      {{.pat = "[5]", .ip = -2, .sel = true}, "Illegal pattern index -2 !  Ignored."},
      {{.pat = "30 10"}, "Illegal dash pattern"},
      {{.pat = "[0 0]"}, "Illegal dash pattern"},
      {{.pat = "[5 -1]"}, "Illegal dash pattern"},
      {{.pat = "[5]0 showpage"}, "Illegal dash pattern"},
  };
  for (const auto& entry : cases) {
    const auto terminal =
        capture([&] { EXPECT_EQ(drawn_by([&] { ps_pattern(entry.first); }), ""); });
    EXPECT_THAT(terminal.err, HasSubstr(entry.second));
  }
  EXPECT_FATAL(ps_pattern({.pat = "[5]", .ip = 65535}), "Maximum size of pattern table exceeded!");
}

TEST(GraphicState, WritesOnlyWhatIsAskedAndUsable) {
  struct Case {
    std::vector<SetOptions> calls;
    const char* page;
    const char* error = "";
  };
  // Lengths in millimetres are written in tenths, so lw = 0.25 gives 2.5. A font is encoded with
  // RE once, however often it is selected. The name h wins over fi = 5. A restore writes nothing
  // itself, and the next change of size brings back font 9. The illegal index 40 discards the size
  // given with it, so font 9 follows with 50.
  const Case cases[] = {
      {{{.ci = 2, .lw = 0.25, .lp = 1, .lcap = 1, .ljoin = 2, .ma = 0.}},
       "2 SC 2.5 LW 1 LC 2 LJ 1000000. ML 1 LP"},
      {{{.fi = 5}, {.fi = 5, .fs = 3.}, {.fi = 34}}, "5 RE 5 50. SF 5 30. SF 34 30. SF"},
      {{{.fs = 5.}, {.fi = -1, .fs = 0.}, {.fi = 5, .fn = "h"}}, "9 50. SF"},
      {{{.fi = 35, .fs = 2., .sr = "S"}, {.sr = "r"}, {.fs = 2.}, {.sr = "r"}, {.fs = 2.}},
       "35 20. SF 9 20. SF"},
      {{{.fi = 40, .fs = 8.}, {.fi = 9}}, "9 50. SF", "Illegal font index 40 !"},
      {{{.lp = 8}}, "", "Pattern index 8 outside current range of pattern table!  Ignored."},
      {{{.fs = INFINITY, .lw = NAN, .ma = NAN}}, "", "not finite"},
  };
  for (const Case& entry : cases) {
    const auto set_all = [&] {
      for (const SetOptions& call : entry.calls) ps_set(call);
    };
    EXPECT_THAT(capture([&] { EXPECT_EQ(drawn_by(set_all), entry.page); }).err,
                HasSubstr(entry.error));
  }
}

TEST(Fonts, AnExactShortNameWinsOverTheSearch) {
  // Blanks and case do not matter, and a name that is not found, or an empty one, gives font 1.
  const std::pair<const char*, int> cases[] = {{"C", 1},     {" bi ", 23}, {"HB", 10},
                                               {"SYMB", 34}, {"R", 25},    {"I", 16},
                                               {"T", 5},     {"none", 1},  {"", 1}};
  for (const auto& [name, font] : cases) EXPECT_EQ(font_by_name(name), font) << name;
}

TEST(Fonts, NumbersAreMeasuredByTheGlyphsTheDocumentDraws) {
  // Ghostscript measures each character of a number in each font as the document selects it:
  // its advance, and its ink from the begin (llx) and to the end (urx).
  constexpr std::string_view kCharacters = "0123456789.-";
  constexpr double kSize = 10.;  // In millimetres: 100 units of the page.
  drawn_by([&] {
    for (int fi = 1; fi <= nopf; ++fi) {
      ps_set({.fi = fi, .fs = kSize});
      for (const char character : kCharacters) {
        const std::string text = "(" + std::string(1, character) + ")";
        // The program prints W, the font, the character, the advance and then the left and right
        // ends of the ink, separated by blanks. The box is taken between GS and GR, so the path is
        // gone afterwards while the numbers stay on the stack. Of the four, the two vertical ones
        // are popped.
        ps_out({text, "D SW (W", std::to_string(fi), std::string(1, character),
                ") print =only ( ) print GS newpath 0 0 M false charpath flattenpath pathbbox GR",
                "pop exch pop exch =only ( ) print ="});
      }
    }
  });
  const support::CommandResult result =
      support::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage drawing.ps");
  ASSERT_TRUE(result.succeeded) << result.output;
  std::istringstream output(result.output);
  std::vector<NumeralOverhang> most(nopf + 1);
  int measured = 0;
  double widest_symbol = 0.;
  for (std::string word; output >> word;) {
    // Other words in the output of Ghostscript are passed over, since a measurement starts with W.
    if (word != "W") continue;
    int fi = 0;
    char character = 0;
    double advance = 0., left = 0., right = 0.;
    output >> fi >> character >> advance >> left >> right;
    // Dividing by 100 turns page units into parts of the font size, the measure that numeral_width
    // uses.
    const double scale = kSize * 10.;
    // The symbols of Zapf Dingbats in place of digits count with the widest of them.
    if (fi == nopf && character != '.' && character != '-') {
      EXPECT_GE(numeral_width(fi, character), advance / scale - 1e-3) << character;
      widest_symbol = std::max(widest_symbol, advance / scale);
    } else {
      EXPECT_NEAR(numeral_width(fi, character), advance / scale, 1e-3) << fi << " " << character;
    }
    // Ink that starts 2 units before the origin has left = -2 and counts as 0.02 in before. Ink
    // past the advance counts in after in the same way.
    most[fi].before = std::max(most[fi].before, -left / scale);
    most[fi].after = std::max(most[fi].after, (right - advance) / scale);
    ++measured;
  }
  // The count makes sure that no font or character is missing from the output, which the loop
  // above would not notice.
  EXPECT_EQ(measured, nopf * static_cast<int>(kCharacters.size()));
  // One width serves for the digits of the last font, and it has to be that of the widest symbol,
  // neither less nor more.
  EXPECT_NEAR(numeral_width(nopf, '0'), widest_symbol, 1e-3);
  for (int fi = 1; fi <= nopf; ++fi) {
    EXPECT_NEAR(numeral_overhang(fi).before, most[fi].before, 2e-3) << fi;
    EXPECT_NEAR(numeral_overhang(fi).after, most[fi].after, 2e-3) << fi;
  }
}

}  // namespace
}  // namespace quillo
