/*
 * Frames are set up with ps_frame and checked through u2p, which maps user coordinates, and xf,
 * which turns a placement into PostScript for the way there and back. Lengths are given in
 * millimetres and come out in tenths of them. A frame holds until the next page, so each test
 * opens a document and sets up its frames first.
 */
#include <cmath>
#include <numbers>

#include "document/state.hpp"
#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"

namespace quillo {
namespace {

using support::capture;
using support::drawn_by;
using testing::HasSubstr;

constexpr double kPi = std::numbers::pi;

/// Logarithmic in x and reversed in y, with its corner at (500, 300) in internal units.
void set_up_frame(int nf) {
  // Three decades over 150 mm make 500 internal units to a decade. In y, 10 user units run down
  // over 100 mm, 100 internal units to each.
  ps_frame(nf, 1., 10., 1000., 0.,
           {.xbl = 50., .ybl = 30., .xlen = 150., .ylen = 100., .logx = true});
}

TEST(Frames, MapUserCoordinatesUntilTheNextPage) {
  const std::string page = drawn_by([] {
    set_up_frame(20);
    // Results count from the frame's corner: x = 10 is one decade, 500, and y = 2.5 is (10 - 2.5)
    // * 100 = 750.
    EXPECT_DOUBLE_EQ(u2p(20, {.x = 10.}), 500.);
    EXPECT_DOUBLE_EQ(u2p(20, {.y = 2.5}), 750.);
  });
  EXPECT_EQ(page, "/RC20{500. 300. 1500. 1000. RC}BD /sp20 0. 0. SP/my 0. def");
  EXPECT_FATAL((ps_init(), set_up_frame(1), ps_init(), ps_line(1)),
               "A frame #1 has not yet been set up!");
  EXPECT_FATAL(set_up_frame(2'000'000'000), "(Re)allocation of frame buffer failed!");
}

TEST(Frames, AFailedSetUpSwallowsTheDrawingsOfItsPage) {
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { ps_frame(1, 2., 0., 2., 1.); }, "Begin and end values in X are equal!"},
      {[] { ps_frame(1, 0., 0., 1., 1., {.logy = true}); }, "Non-positive Y value in log scale!"},
      {[] { ps_frame(1, 0., NAN, 1., 1.); }, "not finite"},
      {[] { ps_frame(1, 0., 0., INFINITY, 1.); }, "not finite"},
      {[] { ps_frame(1, 0., 0., 1., 1., {.xbl = 1e300}); }, "too large"},
  };
  for (const auto& entry : cases) {
    const auto draw = [&] {
      entry.first();
      // The second set-up is valid, yet after the failed one it must not revive the frame on this
      // page. The quad with -1 belongs to frame 1 as well and is dropped too.
      set_up_frame(1);
      ps_line(1, {.len = 1.});
      ps_arc(1);
      ps_quad(-1, {.w = 1.});
      ps_plot(1, 3);
    };
    const auto terminal = capture([&] { EXPECT_EQ(drawn_by(draw), ""); });
    EXPECT_THAT(terminal.err, HasSubstr(entry.second));
    EXPECT_EQ(support::count_of(terminal.out, "     The entire plot of frame 1 is skipped."), 2);
  }
}

TEST(Frames, DoubtfulSetUpsWarnAndHold) {
  ps_init();
  set_up_frame(1);
  const auto terminal = capture([] { ps_frame(1, 0., 0., 1., 1., {.xlen = 300., .ylen = 5.}); });
  EXPECT_THAT(terminal.err, HasSubstr("A frame #1 has already been set up!"));
  EXPECT_THAT(terminal.err, HasSubstr("Frame 1:  Is this correct?  xlen = 300. mm,  ylen = 5. mm"));
  // The new frame replaces the old one in spite of both warnings: x = 1 is now its end, 300 mm,
  // where the logarithmic frame would give 0.
  EXPECT_DOUBLE_EQ(u2p(1, {.x = 1.}), 3000.);
}

TEST(Placement, GivesTheWayThereAndBack) {
  struct Case {
    Placement placement;
    const char *tross, *retross;
  };
  // The frame spans 500 to 2000 and 300 to 1300. In the second case user wins over from_begin: 500
  // + 500 + 10 = 1010. From the centre, 1 mm gives 500 + 750 + 10 = 1260. Full turns and a scale
  // within 1e-9 of 1 are left out. The way back undoes the steps in reverse order. In the name of
  // a reference point, the parenthesis and the inner blank become their hexadecimal codes 29 and
  // 20.
  const Case cases[] = {
      {{.ang = 2. * kPi, .sx = 1. + 1e-9}, "sp1 AP XL", "sp1 AP UT"},
      {{.x = {.user = 10., .from_begin = 7., .shift = 1.}},
       "1010. sp1 1 get XL",
       "1010. sp1 1 get UT"},
      {{.y = {.from_end = -5.}}, "sp1 0 get 1250. XL", "sp1 0 get 1250. UT"},
      {{.x = {.from_centre = 1.},
        .y = {.user = 10.},
        .ang = 2. * kPi + 0.5,
        .shear = kPi / 4.,
        .sx = 2.},
       "1260. 300. XL 28.64789 RT -1. SH 2.E0 2.E0 scale",
       "5.E-1 5.E-1 scale -1. N SH 28.64789 N RT 1260. 300. UT"},
      {{.x = {.from_end = 0.}, .rp = " a) b"}, "@a#29#20b AP XL", "@a#29#20b AP UT"},
      {{.x = {.user = 10.}, .y = {.shift = 2.}, .rp = "p"},
       "@p AP X 500. A X 20. A XL",
       "@p AP X 500. A X 20. A UT"},
  };
  ps_init();
  set_up_frame(1);
  for (const Case& entry : cases) {
    const Transformation transformation = xf(plot_state(), 1, entry.placement).value();
    EXPECT_EQ(transformation.tross(), entry.tross);
    EXPECT_EQ(transformation.retross, entry.retross);
  }
  EXPECT_FATAL(ps_line(1, {.x1 = -2.}),
               "With log scale user coordinates must be positive! (xu = -2.)");
}

}  // namespace
}  // namespace quillo
