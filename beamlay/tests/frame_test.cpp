/*
 * Draws frames through the library, closes the document and checks the page as printed, measuring
 * ink in page millimetres, so nearly all tests call bl_exit before they open page.ps. The beam
 * test reads the trace listing instead, and the last one the messages for refused sizes.
 */
#include <gmock/gmock.h>

#include "beamlay/beamlay.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"
#include "support/layout.hpp"
#include "support/start.hpp"

namespace beamlay {
namespace {

using namespace support;
using testing::HasSubstr;

TEST(Frame, StandsWhereAndAsLargeAsAsked) {
  bl_init({.pform = "A4", .pid = "", .units = "cm", .psout = "page", .prt = "we"});
  int first = 0;
  int second = 0;
  // Corners are in cm, the page in mm: 40 cm by 20 cm at scale 0.25 gives the 100 mm by 50 mm
  // measured below.
  bl_frame(-10, 0, 30, 20,
           {.xbl = 40, .ybl = 30, .scale = 0.25, .ifr = &first, .ax = "", .fill = 2});
  bl_frame(5, 5, 0, 0, {.ybl = 150, .ifr = &second, .ax = "", .fill = 4});
  bl_exit();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);

  const Picture page("page.ps");
  const Box lower = page.ink_within({0, 0, 210, 140});
  EXPECT_NEAR(lower.left, 40, 0.3);
  EXPECT_NEAR(lower.bottom, 30, 0.3);
  EXPECT_NEAR(lower.width(), 100, 0.5);
  EXPECT_NEAR(lower.height(), 50, 0.5);
  EXPECT_NEAR(page.ink_within({0, 140, 210, 297}).width(), 50, 0.5);
}

TEST(Frame, GridLinesStandAtMultiplesOfTheirDistanceFarFromTheOriginToo) {
  start_with_drawing();
  const double gld = 20.0049;
  // Grid line number 100,000 falls 15 mm inside the left edge, which is drawn at 25 mm on the
  // page.
  const double left = 100'000 * gld - 15;
  bl_frame(left, 1, left + 150, 11, {.ax = "", .gld = gld});
  bl_exit();
  const Picture page("page.ps", 10);
  for (int line = 0; line < 7; ++line) {
    EXPECT_TRUE(page.inked(25 + 15 + line * gld, 30)) << line;
    // Half a millimetre aside must be blank, so a shifted line fails as well as a missing one.
    EXPECT_FALSE(page.inked(25 + 15 + line * gld + 0.5, 30)) << line;
  }
}

TEST(Frame, AxisLettersChooseTheSidesAndUnits) {
  start_with_drawing();
  bl_frame(0, 0, 100, 100, {.ax = "Y.x", .uax = "y"});
  bl_exit();
  const Picture page("page.ps");
  EXPECT_TRUE(page.inked(25, 70));
  EXPECT_TRUE(page.inked(70, 125));
  EXPECT_FALSE(page.inked(70, 25));
  EXPECT_FALSE(page.inked(125, 70));
  EXPECT_EQ(count_of(shown_text("page.ps"), "mm"), 1);
}

TEST(Frame, OutlineIsMetByABeamThatLeaves) {
  start_with_drawing();
  bl_frame(0, -50, 100, 50);
  bl_set({.pri = "s2 x2 lb_20", .prt = "nwe"});
  // The dump spans y = 35 to 45, so the beam along y = 0 misses it and reaches the frame edge at x
  // = 100.
  read_layout("b 10, 0, 1\nc d, 50, 40, 5");
  EXPECT_THAT(capture([] { bl_trace(); }).out, HasSubstr(" -5  100.0E+0 @ frame 1 right\n"));
}

TEST(Frame, SenselessSizesAreRefused) {
  start_with_drawing();
  EXPECT_THAT(capture([] { bl_frame(0, 0, NAN, 1); }).err, HasSubstr("must be finite"));
  EXPECT_FATAL(bl_frame(0, 0, 1, 1, {.scale = 0}), "'scale' must be larger than 0.!  Aborted.");
  EXPECT_FATAL(bl_frame(0, 0, 100, 100, {.gld = 0.5}), "nonsensical small value of 0.50 mm !");
}

}  // namespace
}  // namespace beamlay
