/*
 * Checks what survives between calls: pages, statistics, units, media and bound names are carried
 * over or dropped by bl_init, bl_reset and bl_exit. Settings are made first, then a layout is
 * read, traced and queried, and results come back through traced rows, captured terminal text or
 * the finished PostScript file. The library state is global, so the order of calls within a test
 * is part of what is tested.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "beamlay/beamlay.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"
#include "support/layout.hpp"
#include "support/start.hpp"
#include "support/table.hpp"
#include "tessra/tessra.hpp"

namespace beamlay {
namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kBeamOnDump = "b 0, 0, 1\nc d, 100, 0, 10 # end>";

TEST(LifeCycle, RoutinesBeforeInitStopOrDoNothing) {
  const char* missing = "Call of BL_INIT missing!  Aborted.";
  EXPECT_FATAL(bl_set(), missing);
  EXPECT_FATAL(bl_frame(0, 0, 1, 1), missing);
  EXPECT_FATAL(bl_reset(), missing);
  const Terminal shown = capture([] {
    // Unlike the calls above, bl_exit before any bl_init must be silent, whatever its mode.
    for (const int mode : {-1, 0, 1, 2}) bl_exit(mode);
  });
  EXPECT_EQ(shown.out + shown.err, "");

  start_with_drawing();
  bl_frame(0, 0, 100, 100);
  bl_exit();
  EXPECT_TRUE(runs_cleanly("page.ps"));
}

TEST(LifeCycle, StatisticsCountEveryLayoutOfThePageOnce) {
  const Terminal first = capture([] {
    bl_init({.plot = false, .units = "mm"});
    bl_set({.iprsd = 0});
    read_layout("c r, 0, 0, 5\n+ r, dx=3\nb -10, 0, 1");  // Two completion surfaces join these.
    // The counts must outlast this reset: 2 + 2 completion surfaces and the dump make 5, and both
    // beams count, though only the second layout is traced and adds a ray segment.
    bl_reset(2);
    read_layout(kBeamOnDump);
    bl_trace();
    bl_exit(1);
  });
  const std::string statistics =
      "\nBeamlay statistics:\n"
      "  Number of optical components:  2\n"
      "  Number of optical surfaces:  5\n"
      "  Number of optical cavities:  0\n"
      "  Number of input beams:  2\n"
      "  Number of ray segments:  1\n"
      "  Number of beams split off:  0\n\n";
  EXPECT_THAT(first.out, testing::StartsWith("\nThis is Beamlay (Version 0.92c)\n\n"));
  EXPECT_THAT(first.out, testing::EndsWith(statistics));
  // After bl_exit(1) the next bl_init prints the same block as its entire output, and counting
  // then starts from zero.
  EXPECT_EQ(capture([] { bl_init(); }).out, statistics);
  EXPECT_THAT(capture([] { bl_exit(); }).out, HasSubstr("optical surfaces:  0\n"));
}

TEST(LifeCycle, LaterInitAddsAPageAndAnotherNameStartsADocument) {
  const std::string long_name(100, 'n');
  bl_init({.psout = long_name, .prt = "we"});
  bl_frame(0, 0, 0.1, 0.1);
  bl_init();
  bl_frame(0, 0, 0.05, 0.05);
  // This call adds no page. The long name therefore gets three, from the first, second and fourth
  // bl_init, and "other" gets one.
  bl_init({.plot = false});
  bl_init({.plot = true, .psout = long_name});
  bl_init({.psout = "other"});
  bl_exit();

  for (const auto& [file, pages] : {std::pair{long_name + ".ps", 3}, {"other.ps", 1}}) {
    EXPECT_TRUE(runs_cleanly(file));
    EXPECT_EQ(std::ssize(ink_boxes(file)), pages);
    EXPECT_THAT(read_file(file), HasSubstr("%%Pages: " + std::to_string(pages) + "\n"));
  }
}

TEST(LifeCycle, PageLabelShowsAnyUserNameLiterally) {
  // The last name holds a backslash and an unbalanced parenthesis, which PostScript strings treat
  // specially, so they must be escaped to be shown as they are.
  for (const std::string user : {"sixteen.letters.", "ingrid", "3rd", "LAB\\file_{x}(^"}) {
    setenv("USERNAME", user.c_str(), 1);
    bl_init({.pform = "A4", .psout = "label", .prt = "we"});
    bl_exit();
    EXPECT_TRUE(runs_cleanly("label.ps"));
    EXPECT_THAT(shown_text("label.ps"), HasSubstr(user + " applying Beamlay (v 0.92c), "));
    EXPECT_THAT(shown_text("label.ps"), HasSubstr("label.ps"));
    EXPECT_LT(ink_boxes("label.ps").at(0).height(), 3.) << user;  // The font is 2 mm.
  }
}

TEST(LifeCycle, FatalMessageLeavesACompleteDocument) {
  // The run ends at the severity 3 message without reaching bl_exit, yet the file must be
  // complete.
  const auto fail_while_drawing = [] {
    start_with_drawing();
    bl_frame(0, 0, 100, 100);
    bl_msg(3, "Enough!");
  };
  EXPECT_FATAL(fail_while_drawing(), "Enough!");
  EXPECT_TRUE(runs_cleanly("page.ps"));
  EXPECT_GT(ink_boxes("page.ps").at(0).width(), 100.);
}

TEST(LifeCycle, WavelengthKeepsItsSizeWhenTheUnitChanges) {
  const auto rayleigh_range = [](const std::string& waist) {
    read_layout("b 0, 0, " + waist + "\nc d, 1, 0, 1 # end>");
    return traced_rows("z0t").at(0).at("z0t");
  };
  // The Rayleigh range is pi * w^2 / lambda, here about 2.953 m for a waist of 1 mm: 2953 in mm,
  // and 295.3 once the unit is cm and the same waist is written 0.1.
  const double metres = std::numbers::pi * 1e-3 * 1e-3 / 1.064e-6;
  bl_init({.plot = false, .units = "mm, rad", .prt = "we"});
  EXPECT_NEAR(rayleigh_range("1"), 1000 * metres, 1e-9);
  // Only the unknown word is dropped; "cm" from the same string takes effect.
  EXPECT_THAT(capture([] { bl_init({.units = "MM cm"}); }).err,
              HasSubstr("Unsupported unit 'MM'!  Ignored."));
  EXPECT_NEAR(rayleigh_range("0.1"), 100 * metres, 1e-9);
}

TEST(Messages, FilterHoldsBackTheScreenButNotANamedUnit) {
  bl_init({.plot = false, .prt = "E"});
  const int unit = tessra::gun();
  tessra::open_unit(unit, "log.txt");
  const Terminal shown = capture([&] {
    bl_msg(0, "a note");
    // The filter "E" keeps this warning off the screen, but the file named by the negated unit
    // still receives it.
    bl_msg(1, "a warning", {.unit = -unit});
    bl_msg(2, "an error");
  });
  tessra::close_unit(unit);
  EXPECT_EQ(shown.out, "");
  EXPECT_THAT(shown.err, HasSubstr("an error"));
  EXPECT_THAT(shown.err, Not(HasSubstr("a warning")));
  EXPECT_THAT(read_file("log.txt"), HasSubstr("a warning"));
}

TEST(Settings, NonsenseIsRefusedAndChangesNothing) {
  start_without_drawing();
  // Media are numbered upwards from n, so with n = 2147483647 the second index would need a number
  // beyond the int range.
  const std::pair<BlSetOptions, const char*> cases[] = {
      {{.n = -1, .rix = {2., 2.}}, "Medium numbers must lie between"},
      {{.n = 2147483647, .rix = {2., 2.}}, "Medium numbers must lie between"},
      {{.lambda = 0.}, "Wavelength must be larger than zero!"},
      {{.nsdc = 0}, "must be at least 1!"},
  };
  for (const auto& refused : cases) {
    EXPECT_THAT(capture([&] { bl_set(refused.first); }).err, HasSubstr(refused.second));
  }
  read_layout(kBeamOnDump);
  // A waist of 1 mm and 1.064E-3 mm give this value, so the refused lambda = 0 has left the
  // wavelength alone.
  EXPECT_NEAR(traced_rows("z0t").at(0).at("z0t"), std::numbers::pi / 1.064e-3, 1e-9);
}

TEST(Settings, MediaAreFilledFromNAndOutlastAPage) {
  start_without_drawing();
  // Medium 3 gets 1.25 and medium 4 gets 2 with absorption 0.01. Over 100 mm in medium 4 the
  // optical path is 200 and the power falls to exp(-0.01 * 100).
  bl_set({.n = 3, .rix = {1.25, 2.}, .abs = {0., 0.01}});
  bl_init();
  read_layout("b 0, 0, 1, m=4\nc d, 100, 0, 10 # end>");
  const Row row = traced_rows("tpp pw").at(0);
  EXPECT_NEAR(row.at("tpp"), 200., 1e-9);
  EXPECT_NEAR(row.at("pw"), std::exp(-1.), 1e-12);

  // Medium 2 lies just below the filled range and stays undefined.
  read_layout("b 0, 0, 1, m=2");
  EXPECT_FATAL(bl_trace(), "Medium #2 undefined or illegal!");
}

TEST(Bind, ChecksValuesAndLastsUntilExit) {
  const CharArray narrow(120, {"b 0, 0, 1"});
  EXPECT_FATAL(bl_bind("lines", narrow), "(here 'lines') must have a length of 128 characters!");
  EXPECT_FATAL(bl_bind("long", std::string(65, 'r')), "must not be longer then64 characters!");
  // Trailing blanks do not count towards the limit: 66 characters pass because 64 remain.
  bl_bind("long", std::string(64, 'r') + "  ");
  EXPECT_THAT(capture([] { bl_bind(std::string(40, 'k'), 1.); }).err,
              HasSubstr("truncated after 32 characters!"));
  // The 40-letter name was cut to these same 32 letters, so this replaces its value 1 by 70, which
  // the layout then uses.
  bl_bind(std::string(32, 'k'), 70.);

  const std::string layout = "b 0, 0, 1\nc d, " + std::string(32, 'k') + ", 0, 10 # end>";
  start_without_drawing();
  read_layout(layout);
  EXPECT_NEAR(traced_rows("x2").at(0).at("x2"), 70., 1e-12);
  bl_exit();
  start_without_drawing();
  EXPECT_FATAL(read_layout(layout), "Undefined name");
}

TEST(Results, AnUnknownNameNeverYieldsNumbers) {
  start_without_drawing();
  read_layout("c c(r)tr, 0, 0, 10 # M1");
  EXPECT_FATAL(cavities(bl_cavity("M1")), "There is no cavity #-1!");  // It is not traced yet.
  // The layout has no lens, so the lookup gives -1, and the accessor must stop rather than return
  // a record.
  EXPECT_FATAL(lenses(bl_lens("L1")), "There is no lens #-1!");
}

}  // namespace
}  // namespace beamlay
