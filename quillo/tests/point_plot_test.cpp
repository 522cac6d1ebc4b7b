/*
 * Exercises ps_plot from three sides: the exact PostScript it writes, the ink that appears on the
 * rendered page, and the messages it sends to the terminal. Curves, centred symbols, paths shared
 * between several calls and awkward data each get their own test. The automatic range and the
 * spline are then tested directly, on plain numbers. Tests that inspect the drawing file or the
 * captured messages first let the drawing finish, since both are results of that run.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "primitives/automatic_range.hpp"
#include "primitives/spline.hpp"
#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"
#include "tessra/points.hpp"

namespace quillo {
namespace {

using support::Box;
using support::capture;
using support::count_of;
using support::drawn_by;
using testing::HasSubstr;

using Values = std::vector<double>;

TEST(PointPlot, WritesMovesLastFirst) {
  // The same three points in both accepted layouts: separate x and y arrays, and alternating x, y
  // pairs in one array.
  const Values x{0., 10., 20.}, y{0., 5., 0.}, xy{0., 0., 10., 5., 20., 0.};
  struct Case {
    int n;
    PlotOptions options;
    const char* page;
  };
  // Page numbers are ten times the arguments, and relative moves are pushed last first because
  // PostScript's stack hands back the newest first. In the first case 100. -50. leads from (10, 5)
  // to (20, 0), yet precedes the move to (10, 5). With n = -2 the path starts at the second point
  // and runs back to the first. With nip = 1 each step of 100, 50 is split into two of 50, 25, and
  // a closed path also gets a point on its closing side. The last symbol shows an octal escape
  // kept while a bare parenthesis and a trailing backslash gain one.
  const Case cases[] = {
      {3, {.x = x, .y = y}, "NP 0. 0. XL 0. 0. M 100. -50. 100. 50. 2 PL ST GR"},
      {-2,
       {.x0 = 1., .y0b = 2., .xy = xy, .fill = 3, .cl = true},
       "NP 10. 20. XL 100. 50. M -100. -50. 1 PL CL GS 3 SC FI GR"},
      {2, {.xy = xy, .nip = 1, .pm = "c"}, "NP 0. 0. XL 0. 0. M 50. 25. 50. 25. 2 PL ST GR"},
      {2,
       {.xy = xy, .cl = true, .nip = 1, .pm = "s"},
       "NP 0. 0. XL 0. 0. M -50. -25. 50. 25. 50. 25. 3 PL CL 0. 0. UT"},
      {0, {.fill = 3, .pm = "e"}, "NP GS 3 SC FI GR"},
      {2,
       {.xy = xy, .fill = 3, .sym = "l", .sfs = 2.},
       "NP 0. 0. XL 0. 0. M 35 20. SF (l){3 OF}2. CS 0. 0. 1 PC 100. 50. 1 PC GR"},
      {1,
       {.xy = xy, .lp = 1, .sym = R"()\154\)", .sfn = "H"},
       R"(NP 0. 0. XL 0. 0. M 9 50. SF (\)\154\\){OS}5. CS 0. 0. 1 PC GR)"},
  };
  for (const Case& c : cases) EXPECT_EQ(drawn_by([&] { ps_plot(0, c.n, c.options); }), c.page);
  EXPECT_FATAL(ps_plot(0, 3, {.x = x}), "Array of points to be plotted missing!");
  // Four points need eight alternating values, but xy holds six, so a short array is as fatal as a
  // missing y.
  EXPECT_FATAL(ps_plot(0, 4, {.xy = xy}), "Array of points to be plotted missing!");
}

TEST(PointPlot, CentresSymbolsOnTheirPoints) {
  // Glyphs whose boxes lie well above the baseline, on it, and to the right of the origin.
  const Values xy{100., 100.};
  const PlotOptions cases[] = {
      {.sym = "*", .sfn = "H"},           {.sym = "-", .sfn = "H"},
      {.sym = "H", .sfn = "H"},           {.sym = "l"},
      {.lp = 1, .sym = "g", .sfn = "TI"},
  };
  for (PlotOptions options : cases) {
    SCOPED_TRACE(options.sym);
    options.xy = xy;
    options.sfs = 5.;
    const Box ink = support::ink_of([&] { ps_plot(0, 1, options); });
    EXPECT_NEAR((ink.left + ink.right) / 2., 100., 0.05);
    EXPECT_NEAR((ink.bottom + ink.top) / 2., 100., 0.05);
  }
  // The black lines of the path around a red square do not count.
  const Box square = support::picture_of([&] {
                       ps_line(0, {.x1 = 20., .y1 = 20., .x2 = 30., .y2 = 20., .pm = "b"});
                       ps_plot(0, 1, {.xy = xy, .ci = 2, .pm = "c", .sym = "n", .sfs = 5.});
                       ps_line(0, {.x1 = 20., .y1 = 30., .x2 = 30., .y2 = 30., .ci = 1, .pm = "e"});
                     }).ink_within({90., 90., 110., 110.}, support::Rgb{255, 0, 0});
  EXPECT_NEAR((square.left + square.right) / 2., 100., 0.2);
  EXPECT_NEAR((square.bottom + square.top) / 2., 100., 0.2);
}

TEST(PointPlot, PathBegunWithoutAGroupEndsLikeAnyOther) {
  const Values first{20., 20., 40., 40.}, last{60., 60., 80., 60.};
  // Each box, given as left, bottom, right, top, encloses both the piece begun with "s" and the
  // one that ends it, so losing either piece would shrink the ink.
  const std::pair<std::function<void()>, Box> path_ends[] = {
      {[] { ps_line(0, {.x1 = 50., .y1 = 100., .x2 = 50., .y2 = 130., .pm = "e"}); },
       {20, 20, 50, 130}},
      {[] { ps_arc(0, {.x = 60., .y = 20., .r = 10., .pm = "e"}); }, {20, 10, 70, 40}},
      {[] { ps_quad(0, {.x = 50., .y = 50., .w = 20., .pm = "e"}); }, {20, 20, 70, 70}},
      {[&] { ps_plot(0, 2, {.xy = last, .pm = "e"}); }, {20, 20, 80, 60}},
  };
  for (const auto& [path_end, box] : path_ends) {
    // The named reference capture gives the lambda an ordinary variable, since some compilers
    // refuse to capture a structured binding.
    const auto draw = [&, &path_end = path_end] {
      // With no line width to add, the ink's edges fall on the coordinates themselves.
      ps_set({.lw = 0.});
      ps_plot(0, 2, {.xy = first, .pm = "s"});
      path_end();
    };
    EXPECT_THAT(support::ink_of(draw), support::is_box(box));
  }
  // An end without a begin is harmless too.
  EXPECT_THAT(support::ink_of(path_ends[0].first), support::is_box({49.8, 100, 50.2, 130}));
  // Within a composite path, whose pieces join, such a path still neither joins nor breaks.
  const support::Picture picture = support::picture_of([&] {
    ps_set({.lw = 0.5});
    ps_line(0, {.x1 = 10., .y1 = 100., .x2 = 10., .y2 = 130., .pm = "b"});
    ps_plot(0, 2, {.xy = first, .pm = "s"});
    ps_plot(0, 2, {.xy = last, .pm = "c"});
    path_ends[0].first();
    ps_line(0, {.x1 = 90., .y1 = 130., .x2 = 90., .y2 = 100., .pm = "e"});
  });
  // The point (50, 130) lies halfway along the edge that joins the outer path's pieces, from (10,
  // 130) to (90, 130), so the outer path survived the inner one.
  for (const auto& [x, y] :
       {std::pair{30., 30.}, {70., 60.}, {50., 115.}, {10., 115.}, {50., 130.}}) {
    EXPECT_TRUE(picture.inked(x, y)) << x << ' ' << y;
  }
  // This is midway between (40, 40), where the first inner curve ends, and (60, 60), where the
  // second starts; ink here would mean they had been joined.
  EXPECT_FALSE(picture.inked(50., 50.));
}

TEST(PointPlot, LongCurvesEndWhereTheyShould) {
  // The second range lies too far from zero for an interpreter's single precision.
  for (const double start : {0., 1.7e9}) {
    // Each step is only about 200 / 59999 = 0.0033 wide, so small rounding errors repeated over
    // the curve could shift its far end visibly.
    constexpr int n = 60'000;
    const Values values = tessra::vector(n, start, {.end = start + 1.});
    const Box ink = support::ink_of([&] {
      ps_frame(1, start, start, start + 1., start + 1.,
               {.xbl = 5., .ybl = 50., .xlen = 200., .ylen = 20.});
      ps_plot(1, n, {.x = values, .y = values, .lw = 0.});
    });
    EXPECT_NEAR(ink.left, 5., 0.05);
    EXPECT_NEAR(ink.right, 205., 0.05);
    EXPECT_NEAR(ink.top, 70., 0.05);
    EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
  }
}

TEST(PointPlot, CopesWithValuesThatAScaleCannotShow) {
  // Just the first and fourth points reach the page: NAN, INFINITY and the huge but finite 1e300
  // each remove theirs, while the zero y is kept and drawn far below the frame.
  const Values x{1., NAN, 2., 3., 1e300}, y{10., 1., INFINITY, 0., 1.};
  std::string page;
  const auto terminal = capture([&] {
    page = drawn_by([&] {
      ps_frame(1, 0., 1., 10., 100., {.xlen = 100., .ylen = 20., .logy = true});
      ps_plot(1, 5, {.x = x, .y = y});
    });
  });
  EXPECT_THAT(terminal.err, HasSubstr("not finite"));
  EXPECT_EQ(count_of(terminal.err, "Non-positive Y value in log scale!"), 1);
  // Ten x units span 100 and two decades span 20, so (1, 10) lands at 100. 100. in tenths. The
  // zero y falls 33 decades lower, as if it were 1e-32, and 1 PL confirms that a single move
  // remains.
  EXPECT_THAT(page, HasSubstr(" 100. 100. M 200. -3300. 1 PL "));
}

TEST(PointPlot, FitsAFrameWithAxesToItsData) {
  const Values x{2.3, 20., 39.3}, y{0., 0., 0.};
  const auto terminal = capture([&] {
    drawn_by([&] {
      ps_plot(3, 3, {.x = x, .y = y});
      // The data start at 2.3 but the range is rounded out to 2, which therefore sits on the
      // frame's left edge.
      EXPECT_NEAR(u2p(3, {.x = 2.}), 0., 1e-9);
    });
  });
  EXPECT_EQ(count_of(terminal.err, "***"), 1);
  EXPECT_THAT(terminal.err, HasSubstr("A frame #3 has not yet been set up!  It will be generated"));
  EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
  EXPECT_THAT(support::shown_text(support::drawing_file), HasSubstr("40"));
}

TEST(AutomaticRange, HasRoundLimits) {
  // Linear limits move outwards to round numbers, and logarithmic ones to 1, 2 or 5 times a power
  // of ten, as 3 to 300 becomes 2 to 500. Values that are equal, or nearly so, get a tenth of
  // their size on either side, so -200 gives -220 to -180; zero has no size and gets 1 either way.
  const std::pair<Values, AutomaticRange> cases[] = {
      {{2.3, 39.3, 20., 30.}, {2., 40., false}},
      {{-100., 100.}, {-100., 100., false}},
      {{1., 10., 100., 1000.}, {1., 1000., true}},
      {{3., 10., 300.}, {2., 500., true}},
      {{0.06, 0.1, 15.}, {0.05, 20., true}},
      {{5., 5. + 1e-12}, {4.5, 5.5, false}},
      {{-200.}, {-220., -180., false}},
      {{0., 0.}, {-1., 1., false}},
  };
  for (const auto& [values, expected] : cases) {
    const AutomaticRange range = defax(values);
    EXPECT_NEAR(range.begin, expected.begin, 1e-9) << values[0];
    EXPECT_NEAR(range.end, expected.end, 1e-9) << values[0];
    EXPECT_EQ(range.logarithmic, expected.logarithmic) << values[0];
  }
}

TEST(Spline, OpenIsTheNaturalOne) {
  // Through 0, 1, 0, 0 the second derivatives are 0, -3.6, 2.4, 0.
  const Values values{0., 1., 0., 0.};
  const Spline spline(values, false);
  // Halfway along a unit interval the cubic is the mean of its end values less a sixteenth of the
  // sum of their second derivatives: 0.5 + 3.6 / 16 = 0.725.
  EXPECT_DOUBLE_EQ(spline.at(0, 0.5), 0.725);
  EXPECT_DOUBLE_EQ(spline.at(1, 0.5), 0.575);
  EXPECT_DOUBLE_EQ(spline.at(2, 0.5), -0.15);
}

TEST(Spline, ClosedIsThePeriodicOne) {
  // Through samples of cos(w k + c) the value halfway is the cosine's own times `gain`.
  for (const int n : {3, 4, 50}) {
    const double w = 2. * std::numbers::pi / n;
    // The cosine samples have second derivatives proportional to themselves, which leaves one
    // common factor for every midpoint. For n = 3, cos(w) = -0.5 and cos(w / 2) = 0.5, so the gain
    // is 0.5 * 1.75 = 0.875.
    const double gain = std::cos(w / 2.) * (1. + 0.75 * (1. - std::cos(w)) / (2. + std::cos(w)));
    Values values;
    for (int k = 0; k < n; ++k) values.push_back(std::cos(w * k + 1.));
    const Spline spline(values, true);
    // The last k tests the interval from the final sample back to the first, which is not repeated
    // in values.
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(spline.at(k, 0.5), gain * std::cos(w * (k + 0.5) + 1.), 1e-14) << n << ' ' << k;
    }
  }
}

}  // namespace
}  // namespace quillo
