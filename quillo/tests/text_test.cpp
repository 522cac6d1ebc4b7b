/*
 * Checks text output at two levels. Some tests compare the PostScript that a text adds to the
 * page; others let Ghostscript measure the ink, so that alignment, rotation, stored points and
 * boxes are judged by where they end up on the sheet. Lengths stand in the PostScript in tenths of
 * a millimetre, which is why a line width of 0.2 shows up as 2. there. Error cases capture the
 * terminal or expect a fatal message.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"

namespace quillo {
namespace {

using support::Box;
using support::count_of;
using support::drawn_by;
using support::ink_of;
using testing::HasSubstr;
using testing::Not;

/// What the page holds between the move to the anchor and the storing of the end point.
std::string typeset(std::string_view text, TextOptions options = {}) {
  options.xu = options.yu = 50.;
  const std::string page = drawn_by([&] { ps_text(0, text, options); });
  EXPECT_TRUE(support::runs_cleanly(support::drawing_file)) << text;
  const std::size_t begin = page.find(" H ") + 3;
  // For a text that adds nothing, the blank before /sp0 is the last one of " H ", one character
  // ahead of `begin`. The max then gives an empty string, where the unsigned difference would wrap
  // round and return the rest of the page.
  return page.substr(begin, std::max(page.rfind(" /sp0"), begin) - begin);
}

TEST(Markup, TranslatesToPostScript) {
  const std::string up = "GS/x_ CX def 7.E-1 FR 0. 25. RM ";
  // \fs = 3.5 gives 35., \hs2FS two font sizes, 70., and \vs-1in gives -254. A number after a
  // symbol scales it: \xi2 turns 50. into 100. A name ends as soon as it is complete, so \alphabet
  // is \alpha followed by the plain letters bet.
  const std::pair<std::string, std::string> cases[] = {
      {"f(x) ", R"((f\(x\) )S)"},
      {R"(\\\{\}\^\_\"a\ )", R"((\\{}^_"a )S)"},
      {R"("a"z\101 B\dag x\7 7)", R"((\344"z\101B\210x\0077)S)"},
      {R"(\alphabet\xi2 \x i)",
       R"(GS 34 50. SF(\141)S GM (bet)S GS 34 100. SF(\170)S GM (\327i)S)"},
      {R"(\in)", R"(GS 34 50. SF(\362)S GM)"},
      {R"({\bf x}\it y)", "GS 10 RE 10 50. SF (x)S CX 0. GR M 11 RE 11 50. SF (y)S"},
      {R"(\fi8\mf\up)", "8 RE 8 50. SF 7 RE 7 50. SF 5 RE 5 50. SF"},
      {R"(\fn = {c}\fn zd \bf x)", "1 RE 1 50. SF 35 50. SF (x)S"},
      {R"(\fs = 3.5 x\hs2FS\hs{2 cm}\vs-1in)", "9 35. SF (x)S 70. 0. RM 20. 0. RM 0. -254. RM"},
      {R"(\ci2.9\9 \,\!)", "2 SC (9)P ( )S .5 HS -.5 HS"},
      {"a^ 2 b", "(a)S " + up + "(2)S /x^ CX def GR MX ( b)S"},
      {R"(^\pi_{ab}c)", up + R"(GS 34 35. SF(\160)S GM /x^ CX def GR )" +
                            "GS 7.E-1 FR x_ CY -15. A M (ab)S /x_ CX def GR MX (c)S"},
      {R"(\ov{=}/)", "GS (=)S GR (/)S"},
      {R"(\ps{a\ps{b}c}d)", "GS (a)P GS (b)P CX 0. GR M (c)P CX 0. GR M (d)S"},
      {R"(\sqrt{x}{y})", R"(GS 34 50. SF(\326)S GM /sr0 CP 50. 3 array astore BD )"
                         "GS (x)S CX 0. GR M sr0 SR GS (y)S CX 0. GR M"},
      {R"(\ll\cdot)", R"((\074)S -20. 0. RM(\074)S GS 0. 7.5 RM .7 FR (\203)S CX 0. GR M)"},
      {R"(\vt|a_b)\|c\vt|d)", R"((a_b\)\\c)S (d)S)"},
      {std::string(300, 'x'), "(" + std::string(300, 'x') + ")S"},
  };
  for (const auto& [markup, expected] : cases) EXPECT_EQ(typeset(markup), expected) << markup;
}

TEST(Markup, BrokenMarkupLeavesTheDocumentValid) {
  // Forty unclosed groups, then four unclosed scripts inside one another.
  const std::string deep = std::string(40, '{') + "a^{b^{c^{d_{e";
  const Box ink = ink_of([&] {
    for (const std::string& text : std::vector<std::string>{"}}a",
                                                            "{{a",
                                                            "a^",
                                                            "a^2_",
                                                            "a\\",
                                                            "a^\\",
                                                            "{a^}",
                                                            "\\ps a",
                                                            "\\ov",
                                                            "a^\\ps{b",
                                                            "\\fn",
                                                            "\\vt",
                                                            "\\bf",
                                                            "\\ps{a}",
                                                            "\\fs0 \\alpha",
                                                            "\\alpha0",
                                                            "\\fs.00001 a^b",
                                                            "{\\fi0}\\fs3 a",
                                                            "a\n%%EOF",
                                                            "{\\fi99}\\fs3 a",
                                                            "\\hs" + std::string(70, '9'),
                                                            "\\ci99999999999",
                                                            deep}) {
      // Each text is set twice, once plain and once with an alignment and a box margin.
      support::capture([&] {
        ps_text(0, text, {.xu = 50., .yu = 50., .fs = 1., .ang = 1.});
        ps_text(0, text, {.xu = 50., .yu = 50., .al = "t", .fs = 1., .ang = 1., .bm = 0.2});
      });
    }
    // This line is the probe: the texts are turned by 1 rad, so a transformation left behind by
    // one of them would turn or shift the line and move its right end away from 120.
    ps_line(0, {.x1 = 100., .y1 = 50., .x2 = 120., .y2 = 50.});
  });
  EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
  EXPECT_NEAR(ink.right, 120., 0.1) << "a text has left its transformation behind";
}

TEST(Markup, UnreadableNumbersAreFatal) {
  ps_init();
  EXPECT_FATAL(ps_text(0, "\\fs x"), "control sequence \\fs in text string");
  EXPECT_FATAL(ps_text(0, "\\pi1.2.3", {.al = "c"}), "{\\pi1.2.3}");
}

TEST(Markup, FieldsAndLiteralTextAreShownAsTheyAre) {
  // Full of characters that have a meaning in markup or in a PostScript string, with a closing
  // parenthesis before the opening one and a backslash at the end.
  const std::string name = R"( a_b|^{c}"u)(\bf\)";
  // The pointer starts one character on, so the user name lacks the leading blank of `name`. That
  // is why the expected text holds `name` once in full and once from its second character.
  setenv("USERNAME", name.c_str() + 1, 1);
  ps_init({.pform = "A4", .fileout = "./o(ut", .pid = ""});
  ps_text(0, R"(1\bf)" + literal_markup(name) + R"(2\user 3\file)", {.xu = 20., .yu = 50.});
  ps_text(0, R"(\date/\time)", {.xu = 20., .yu = 30.});
  ps_exit();
  const std::string shown = support::shown_text("o(ut.ps");
  EXPECT_THAT(shown, HasSubstr("1" + name + "2" + name.substr(1) + "3o(ut.ps"));
  // Date and time vary, so their forms are checked instead of their values.
  EXPECT_THAT(support::read_file("o(ut.ps"),
              testing::ContainsRegex(R"(\([ 0-9]{2}.[A-Za-z]{3}.[0-9]{4}\)S[^:]*\([0-9:]{8}\)S)"));
}

TEST(Text, OptionsChooseHowGlyphsArePainted) {
  EXPECT_EQ(typeset("T", {.lw = 0.2}), "2. LW (T)OS");
  EXPECT_EQ(typeset("T", {.clip = 2, .fill = 5}), "(T)5 OF");
  EXPECT_EQ(typeset("T", {.clip = 2}), "(T)OC");
  // The x does not keep the c from acting. Centring takes two passes over the text, so the string
  // appears twice.
  EXPECT_EQ(typeset("T", {.al = "xc"}), "GS (T)P CX 0. GR M (T)S");
  EXPECT_THAT(drawn_by([] { ps_text(0, "T", {.clip = 2}); }), Not(HasSubstr("RC0")));
  EXPECT_THAT(drawn_by([] { ps_text(0, "T", {.clip = 3}); }), HasSubstr("RC0"));
  EXPECT_THAT(drawn_by([] { ps_text(0, "T", {.al = "t", .clip = 2}); }), HasSubstr("RC0"));
}

// Courier at size 10 advances by 0.6 * 12 mm a character, and its underscore fills that width.
constexpr double kAdvance = 7.2;

TEST(Text, AlignmentAndRotationPlaceTheInk) {
  // The four underscores measure 4 * 7.2 = 28.8 mm. Centred they begin at 100 - 14.4 = 85.6;
  // right-aligned and turned by a quarter they begin at y = 100 - 28.8 = 71.2. Two of them sit in
  // a group, whose width has to count as well.
  const auto ink = [](std::string_view al, double ang = 0.) {
    return ink_of([&] {
      ps_text(0, R"(\_\_{\_\_})",
              {.xu = 100., .yu = 100., .al = al, .fn = "C", .fs = 10., .ang = ang});
    });
  };
  EXPECT_NEAR(ink("").left, 100., 0.5);
  EXPECT_NEAR(ink("c").left, 100. - 2 * kAdvance, 0.5);
  EXPECT_NEAR(ink("R").right, 100., 0.5);
  EXPECT_NEAR(ink("r", std::numbers::pi / 2).bottom, 100. - 4 * kAdvance, 0.5);
  EXPECT_NEAR(ink("t", std::numbers::pi / 2).bottom, 100., 0.5);
}

TEST(Text, AGroupKeepsATangentialLabelOnItsLine) {
  const auto ink = [](std::string_view text) {
    return ink_of([&] { ps_text(0, text, {.xu = 100., .yu = 100., .al = "t"}); });
  };
  // A baseline shifted by the group would show as a difference between the tops.
  EXPECT_NEAR(ink("{H}H").top, ink("HH").top, 0.01);
}

TEST(Text, EveryPassStartsFromTheSameFontAndTheCallRestoresIt) {
  const std::string page = drawn_by([] {
    ps_text(0, R"(\alpha\fi1\fs8)", {.al = "c"});
    ps_text(0, R"(\alpha\bf)");
  });
  // Two passes of the centred text and one of the second text make three. A size of 8 carried over
  // into the next pass or call would read 80. instead of 50.
  EXPECT_EQ(count_of(page, "GS 34 50. SF"), 3);
  EXPECT_THAT(page, HasSubstr("10 50. SF"));
}

TEST(Text, MarkupErrorsAreReportedOnce) {
  const auto terminal =
      support::capture([] { drawn_by([] { ps_text(0, "\\fi40 a", {.al = "c"}); }); });
  // The centred text is read in two passes, yet the message must come once.
  EXPECT_EQ(count_of(terminal.err, "Illegal font index 40 !"), 1);
}

TEST(Text, StoredPointsChainTexts) {
  // The middle text takes 3 * 7.2 = 21.6 mm from x = 100, the underscores 28.8 mm. Set at its end
  // they reach 100 + 7 * 7.2 = 150.4; with <, which stores the start, they reach 128.8. What
  // follows the sign names the point, and the name may hold blanks and parentheses.
  const auto right_end = [](std::string_view ep, std::string_view rp) {
    return ink_of([&] {
             ps_set({.fn = "C", .fs = 10.});
             ps_text(0, "", {.xu = 20., .yu = 100.});
             ps_text(0, "  .", {.xu = 100., .ep = ep});
             ps_text(0, R"(\_\_\_\_)", {.rp = rp});
           })
        .right;
  };
  EXPECT_NEAR(right_end("", ""), 100. + 7 * kAdvance, 0.5);
  EXPECT_NEAR(right_end("<", ""), 100. + 4 * kAdvance, 0.5);
  EXPECT_NEAR(right_end(">a (b", "a (b"), 100. + 7 * kAdvance, 0.5);
  EXPECT_NEAR(right_end("<a", "a"), 100. + 4 * kAdvance, 0.5);
  // The end is stored as a, but the last text asks for the unnamed point, so the underscores do
  // not extend the ink beyond the 21.6 mm of the middle text.
  EXPECT_LT(right_end("a", ""), 100. + 3 * kAdvance);
}

TEST(Text, TheBoxSurroundsTheTextByItsMargin) {
  for (const std::string_view text : {"HIH", "\\Pi IH"}) {
    for (const std::string_view al : {"", "c", "t"}) {
      TextOptions options{.xu = 100., .yu = 100., .al = al, .fs = 10., .ang = std::numbers::pi};
      // Has to be measured before the box options are set, since `options` is changed in place.
      const Box glyphs = ink_of([&] { ps_text(0, text, options); });
      // The margin is a multiple of the font size, 0.3 * 10 mm = 3 mm, and a negative value still
      // widens the box.
      options.bm = -0.3;
      options.bfc = 5;
      const Box box = ink_of([&] { ps_text(0, text, options); });
      EXPECT_NEAR(box.left, glyphs.left - 3., 0.5) << text << al;
      EXPECT_NEAR(box.right, glyphs.right + 3., 0.5) << text << al;
      EXPECT_NEAR(box.bottom, glyphs.bottom - 3., 0.5) << text << al;
      EXPECT_NEAR(box.top, glyphs.top + 3., 0.5) << text << al;
    }
  }
  const auto turned_box = [](std::string_view al) {
    return ink_of([&] {
      ps_text(0, "HIH", {.xu = 100., .yu = 100., .al = al, .ang = 0.7, .bm = 0., .bfc = 5});
    });
  };
  EXPECT_NEAR(turned_box("t").width(), turned_box("").width(), 0.1);
  EXPECT_THAT(typeset("T", {.bm = 0.2, .blw = 0.1}),
              HasSubstr("TB tx QR GS 0 SC FI 1 SC 1. LW ST GR"));
}

TEST(Text, UnusableFramesAndNumbers) {
  const auto terminal = support::capture([] {
    const std::string page = drawn_by([] {
      ps_text(-1, "T");
      ps_text(0, "T", {.xu = NAN});
      ps_text(0, "T", {.al = "t", .ang = INFINITY});
      ps_text(0, "T", {.bm = NAN});
    });
    EXPECT_EQ(page, "");
  });
  // Four calls give three messages, so one of them is passed over in silence; none adds PostScript
  // to the page.
  EXPECT_EQ(count_of(terminal.err, "PS_TEXT"), 3);
  ps_init();
  EXPECT_FATAL(ps_text(2, "T"), "A frame #2 has not yet been set up!");
}

}  // namespace
}  // namespace quillo
