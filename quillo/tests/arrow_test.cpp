#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"

namespace quillo {
namespace {

using std::numbers::pi;
using support::Box;
using support::drawn_by;
using support::ink_of;
using support::picture_of;
using testing::HasSubstr;

TEST(Arrow, HeadHasItsShapeAndEndsAtThePoint) {
  // A stroke 2 mm wide overshoots the tip of the default head by sqrt(5) mm, and each rear corner
  // by the golden ratio.
  const double tip_miter = std::sqrt(5.), rear_miter = std::numbers::phi;
  // A head 1 mm wide is too sharp for the miter limit: its tip is bevelled, and reaches hardly
  // beyond the outline. The rear corners' miters reach (hw hypot(l, w) + w (l + hw)) / l out.
  const double slender_rear = (std::hypot(20., 0.5) + 0.5 * 21.) / 20.;
  const struct {
    ArrowOptions options;
    Box ink;
  } cases[] = {
      {{.fill = 1}, {80, 90, 100, 110}},
      {{.ang = pi / 2, .wd = 0.5, .fill = 1}, {95, 80, 105, 100}},
      {{.sg = -0.5, .fill = 1}, {70, 90, 100, 110}},
      {{.lw = 2.}, {79 - tip_miter, 90 - rear_miter, 100, 110 + rear_miter}},
      {{.lsh = 60., .lw = 2.}, {40, 90 - rear_miter, 100, 110 + rear_miter}},
      {{.wd = 0.05, .lw = 2.}, {79, 100 - slender_rear, 100, 100 + slender_rear}},
  };
  for (auto [options, expected] : cases) {
    options.x = options.y = 100.;
    EXPECT_THAT(ink_of([&, &arrow = options] { ps_arrow(0, 20., arrow); }),
                support::is_box(expected));
  }
  // Just either side of the miter limit, at a tip angle of 0.1.
  for (const double wd : {0.098, 0.102}) {
    const ArrowOptions slender{.x = 100., .y = 100., .wd = wd, .lw = 2.};
    EXPECT_NEAR(ink_of([&] { ps_arrow(0, 20., slender); }).right, 100., 0.1) << wd;
  }
}

TEST(Arrow, StrokedHeadEndsAtItsPoint) {
  // Heads of every shape, each alone on a page and pointing along one of the page's axes, so that
  // a side of its box is the tip. Half of them are slender ones near the miter limit, where the
  // rounding of the written width may decide between miter and bevel; and a head shorter than half
  // the line width is overtaken by the stroke of its rear.
  struct Case {
    double lh, wd, sg, lw;
    int quarter;  ///< Of a turn, the direction of the arrow.
  };
  std::vector<Case> cases{{1., 0.1005, 0., 0.4, 0},   {1., 0.1005, 0., 2., 1},
                          {20., 0.10005, 0., 0.4, 2}, {0.5, 1., 0., 2., 3},
                          {0.5, 0.05, 0., 2., 0},     {5., 1., 0.95, 1., 1}};
  std::mt19937 random(17);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const double line_widths[] = {0.1, 0.4, 1., 2.};
  for (int i = 0; i < 300; ++i) {
    const bool near_limit = i % 2 == 0;
    cases.push_back({.lh = std::exp(uniform(std::log(0.5), std::log(50.))),
                     .wd = near_limit ? uniform(0.0995, 0.1015)
                                      : std::exp(uniform(std::log(0.01), std::log(2.))),
                     .sg = i % 5 == 1 ? uniform(-0.5, 0.95) : 0.,
                     .lw = line_widths[i % 4],
                     .quarter = i / 4 % 4});
  }

  const double tip_x = 100., tip_y = 150.;
  ps_init({.pform = "A4", .fileout = "heads", .pid = ""});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& one = cases[i];
    if (i > 0) ps_init();
    ps_arrow(0, one.lh,
             {.x = tip_x,
              .y = tip_y,
              .ang = one.quarter * pi / 2,
              .wd = one.wd,
              .sg = one.sg,
              .lw = one.lw});
  }
  ps_exit();
  ASSERT_TRUE(support::runs_cleanly("heads.ps"));
  const std::vector<Box> boxes = support::ink_boxes("heads.ps");
  ASSERT_EQ(boxes.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& one = cases[i];
    const Box& box = boxes[i];
    const double reach[] = {box.right - tip_x, box.top - tip_y, tip_x - box.left,
                            tip_y - box.bottom};
    EXPECT_NEAR(reach[one.quarter], 0., 0.02)
        << "lh " << one.lh << ", wd " << one.wd << ", sg " << one.sg << ", lw " << one.lw;
  }
}

TEST(Arrow, FollowsACurveAsItLiesOnThePage) {
  const std::vector<double> xa{1., 10., 10.}, ya{5., 5., 10.}, xy{1., 5., 10., 5., 10., 10.};
  const struct {
    double lh;
    ArrowOptions options;
    Box ink;
    bool warns;
  } cases[] = {
      {10., {.xa = xa, .ya = ya, .ia = 2}, {90, 95, 100, 105}, false},
      {-10., {.xy = xy, .ia = 2}, {95, 100, 105, 110}, false},
      {10., {.ang = pi, .xy = xy, .ia = 2}, {100, 95, 110, 105}, false},
      {10., {.xy = xy, .ia = 1}, {40, 95, 50, 105}, true},
      {-10., {.xa = xa, .ya = ya, .ia = 3}, {95, 150, 105, 160}, true},
  };
  for (const auto& one : cases) {
    ArrowOptions options = one.options;
    options.fill = 1;
    const auto draw = [&] {
      ps_frame(1, 1., 0., 100., 10.,
               {.xbl = 50., .ybl = 50., .xlen = 100., .ylen = 100., .logx = true});
      ps_arrow(1, one.lh, options);
    };
    const auto terminal =
        support::capture([&] { EXPECT_THAT(ink_of(draw), support::is_box(one.ink)); });
    EXPECT_EQ(support::count_of(terminal.err, "2nd point to determine angle"), one.warns);
  }
}

TEST(Arrow, LinesOfThePathStayOutOfItsHeads) {
  const support::Picture picture = picture_of([] {
    ps_arrow(0, 20., {.x = 150., .y = 50., .lsh = 80., .lw = 1.});
    ps_arrow(0, 20., {.x = 150., .y = 100., .lw = 1., .pm = "b"});
    ps_arrow(0, 20., {.x = 50., .y = 100., .ang = pi, .lw = 1., .pm = "c"});
    ps_line(0, {.x1 = 50., .y1 = 100., .x2 = 150., .y2 = 100., .pm = "e"});
  });
  for (const double y : {50., 100.}) {
    EXPECT_TRUE(picture.inked(100., y));
    EXPECT_FALSE(picture.inked(137., y));
  }
  EXPECT_TRUE(picture.inked(71.1, 105.));
  EXPECT_FALSE(picture.inked(63., 100.));
}

TEST(Arrow, ShaftStaysOutOfAHeadWithinAPath) {
  for (const char* pm : {"c", "e"}) {
    SCOPED_TRACE(pm);
    const support::Picture picture = picture_of([&] {
      ps_line(0, {.x1 = 50., .y1 = 100., .x2 = 50., .y2 = 120., .pm = "b"});
      ps_arrow(0, 20., {.x = 150., .y = 100., .lsh = 60., .lw = 1., .pm = pm});
      if (*pm == 'c') ps_line(0, {.x1 = 90., .y1 = 100., .x2 = 90., .y2 = 80., .pm = "e"});
    });
    EXPECT_TRUE(picture.inked(100., 100.));
    EXPECT_FALSE(picture.inked(140., 100.));
    EXPECT_TRUE(picture.inked(50., 110.));  // The path so far is kept.
  }
}

TEST(Arrow, PathOfAnyLengthSurvivesAShaftWithinIt) {
  // A circle of radius 20 mm around (50, 200) begins the path; its points are kept aside while the
  // head's cover is clipped away, which the interpreter's own user paths hold only up to some
  // twenty thousand of.
  for (const int points : {100, 21846, 300000}) {
    SCOPED_TRACE(points);
    std::vector<double> x(points), y(points);
    for (int i = 0; i < points; ++i) {
      const double a = 2 * pi * i / (points - 1);
      x[i] = 50. + 20. * std::cos(a);
      y[i] = 200. + 20. * std::sin(a);
    }
    const support::Picture picture = picture_of([&] {
      ps_plot(0, points, {.x = x, .y = y, .pm = "b"});
      ps_arrow(0, 20., {.x = 150., .y = 100., .lsh = 60., .lw = 1., .pm = "c"});
      ps_line(0, {.x1 = 90., .y1 = 100., .x2 = 90., .y2 = 80., .pm = "e"});
    });
    for (const double a : {0.5, 2., 3.5, 5.}) {
      EXPECT_TRUE(picture.inked(50. + 20. * std::cos(a), 200. + 20. * std::sin(a))) << a;
    }
    EXPECT_FALSE(picture.inked(50., 200.));
    EXPECT_TRUE(picture.inked(100., 100.));
    EXPECT_FALSE(picture.inked(140., 100.));
  }
}

TEST(Arrow, ShaftOutsideAnyPathClipsNothingElse) {
  // Arrows of every size and direction in a grid of cells, continuing a path that was never begun.
  // Each head hides its own shaft, but what is drawn after it, and on later pages, shows there.
  struct Case {
    double x, y, lh, ang, wd, lw, lsh;
  };
  std::vector<Case> cases;
  std::mt19937 random(3);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 5; ++row) {
      cases.push_back({.x = 30. + 45. * column + uniform(-2., 2.),
                       .y = 40. + 50. * row + uniform(-2., 2.),
                       .lh = uniform(8., 15.),
                       .ang = uniform(-pi, pi),
                       .wd = uniform(0.6, 1.5),
                       .lw = uniform(0.3, 0.6),
                       .lsh = uniform(18., 22.)});
    }
  }
  const auto arrows = [&] {
    for (const Case& one : cases) {
      ps_arrow(0, one.lh,
               {.x = one.x,
                .y = one.y,
                .ang = one.ang,
                .wd = one.wd,
                .lsh = one.lsh,
                .lw = one.lw,
                .pm = "c"});
    }
  };
  const auto cover_page = [] { ps_quad(0, {.x = 0., .y = 0., .w = 210., .h = 297., .fill = 3}); };
  drawn_by([&] {
    arrows();
    ps_init();
    arrows();
    cover_page();
    ps_init();
    cover_page();
  });
  ASSERT_TRUE(support::runs_cleanly(support::drawing_file));
  const support::Picture alone(support::drawing_file, 5, 1);
  const support::Picture then_covered(support::drawing_file, 5, 2);
  const support::Picture later(support::drawing_file, 5, 3);
  const support::Rgb green = later.at(5., 5.);
  ASSERT_NE(green, support::Rgb{});
  for (const Case& one : cases) {
    // Along the arrow, back from its tip, as a fraction of the head's length.
    const auto inked = [&](const support::Picture& picture, double back) {
      return picture.at(one.x - back * one.lh * std::cos(one.ang),
                        one.y - back * one.lh * std::sin(one.ang));
    };
    SCOPED_TRACE(testing::Message() << "at " << one.x << ", " << one.y);
    EXPECT_EQ(inked(alone, 0.5), support::Rgb{});
    EXPECT_NE(inked(alone, 1. + 0.5 * (one.lsh - one.lh) / one.lh), support::Rgb{});
    for (const double back : {0.2, 0.5, 0.8}) {
      EXPECT_EQ(inked(then_covered, back), green) << back;
      EXPECT_EQ(inked(later, back), green) << back;
    }
  }
}

TEST(Arrow, RectangleAfterAHeadStaysInThePath) {
  const std::function<void()> path_ends[] = {
      [] { ps_line(0, {.x1 = 50., .y1 = 100., .x2 = 50., .y2 = 130., .pm = "e"}); },
      [] { ps_arc(0, {.x = 50., .y = 100., .r = 10., .pm = "e"}); },
  };
  for (const auto& path_end : path_ends) {
    const support::Picture picture = picture_of([&] {
      ps_arrow(0, 20., {.x = 150., .y = 100., .lw = 1., .pm = "b"});
      ps_quad(0, {.x = 20., .y = 20., .w = 20., .pm = "c"});
      path_end();
    });
    EXPECT_TRUE(picture.inked(30., 20.));
    EXPECT_TRUE(picture.inked(40., 30.));
    EXPECT_TRUE(picture.inked(50., 120.) || picture.inked(60., 100.));
  }
}

TEST(Arrow, HeadThatEndsAPathLeavesNoCoverBehind) {
  const std::string text = drawn_by([] {
    ps_arrow(0, 5., {.x = 50., .y = 50., .pm = "b"});
    ps_arrow(0, 5., {.x = 90., .y = 50., .pm = "e"});
    ps_arrow(0, 5., {.x = 90., .y = 90., .lsh = 20.});
  });
  EXPECT_THAT(text, HasSubstr("50. 25. 0. 4.47 AH"));
  EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
}

TEST(Arrow, CoversStillWaitingAreDroppedWhenThePageEnds) {
  // Heads that begin a path, and those that follow them, leave their covers on the operand stack
  // for the path's next line, which never comes here.
  const std::function<void()> open_paths[] = {
      [] { ps_arrow(0, 5., {.x = 50., .y = 50., .pm = "b"}); },
      [] {
        ps_arrow(0, 5., {.x = 50., .y = 50., .pm = "b"});
        ps_arrow(0, 5., {.x = 90., .y = 50., .lw = 1., .pm = "c"});
        ps_arrow(0, 5., {.x = 90., .y = 90., .fill = 2, .pm = "x"});
      },
      [] {
        ps_line(0, {.x1 = 10., .y1 = 10., .x2 = 30., .y2 = 10., .pm = "b"});
        ps_arrow(0, 5., {.x = 50., .y = 50., .pm = "b"});
      },
  };
  const struct {
    std::function<void()> end;
    const char* fatal;  ///< The message of a fatal end.
  } ends[] = {
      {[] {}, nullptr},
      {[] { ps_init(); }, nullptr},
      {[] { ps_arrow(2, 5.); }, "A frame #2 has not yet been set up!"},
      {[] { ps_arrow(0, 5., {.x = 1., .pm = "c"}); }, "Specification of position misssing!"},
      {[] { ps_arc(0, {.x = 1., .y = 1., .pm = "e"}); }, "Radius of arc is <= 0.!"},
  };
  for (std::size_t i = 0; i < std::size(open_paths); ++i) {
    for (const auto& one : ends) {
      SCOPED_TRACE(testing::Message()
                   << "path " << i << ", " << (one.fatal ? one.fatal : "no error"));
      const auto draw = [&] {
        open_paths[i]();
        one.end();
      };
      if (one.fatal) {
        EXPECT_FATAL(drawn_by(draw), one.fatal);
      } else {
        drawn_by(draw);
      }
      EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
    }
  }
}

TEST(Arrow, CoversSetAsideByACallDrawnApartAreDroppedAtItsFatalEnd) {
  // A call drawn apart from an open path sets aside the covers that wait for the path. When it ends
  // the process, those must leave the operand stack too.
  const std::vector<double> z(16, 1.);
  const struct {
    std::function<void()> call;
    const char* fatal;
  } fatal_calls[] = {
      {[] { ps_axis({.nf = 1, .ax = "XYZb"}); }, "has not been set up as 3D frame!"},
      {[&] { ps_contour(1, 4, 4, z, std::vector{0.5}, {.pal = 1}); }, "less then 1"},
      {[&] {
         ps_contour(1, 4, 4, z, std::vector{0.5, 2.}, {.pal = 3});
       },
       "no color palette"},
  };
  std::mt19937 random(31);
  const auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random);
  };
  for (int i = 0; i < 24; ++i) {
    const auto& one = fatal_calls[static_cast<std::size_t>(i) % std::size(fatal_calls)];
    // A head begins the path, after a line or not, and others may follow it.
    const bool line_first = i % 2 == 1;
    const int heads = 1 + i / 6;
    std::vector<std::array<double, 3>> heads_at(static_cast<std::size_t>(heads));
    for (auto& head : heads_at) head = {uniform(10., 90.), uniform(10., 90.), uniform(2., 8.)};
    SCOPED_TRACE(testing::Message() << "case " << i << ", " << heads << " heads"
                                    << (line_first ? " after a line" : "") << ", " << one.fatal);
    const auto draw = [&] {
      ps_frame(1, 0., 0., 100., 100., {.xbl = 20., .ybl = 20., .xlen = 100., .ylen = 100.});
      if (line_first) ps_line(1, {.x1 = 5., .y1 = 5., .x2 = 95., .y2 = 5., .pm = "b"});
      for (std::size_t k = 0; k < heads_at.size(); ++k) {
        const auto [x, y, lh] = heads_at[k];
        ps_arrow(1, lh, {.x = x, .y = y, .pm = k == 0 ? "b" : "c"});
      }
      one.call();
    };
    EXPECT_FATAL(drawn_by(draw), one.fatal);
    EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
  }
}

TEST(Arrow, AHeadInAPathOfOtherFiguresEndsAtItsPoint) {
  // Each head points to one side of the page, and everything else of its path lies at least 25 mm
  // behind it, so that its point is the page's ink on that side. Neither the path's end nor the
  // piece after the head may paint it again or reach beyond it.
  std::mt19937 random(41);
  const auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random);
  };
  const auto pick = [&](int choices) {
    return std::uniform_int_distribution<int>(0, choices - 1)(random);
  };
  struct Case {
    std::function<void()> draw;
    int side;  ///< 0 right, 1 top, 2 left, 3 bottom.
    double point;
    std::string name;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 200; ++i) {
    const int side = i % 4;
    const double ang = side * pi / 2, ux = std::cos(ang), uy = std::sin(ang);
    const double tx = uniform(70., 140.), ty = uniform(90., 210.);
    const int kind = i / 4 % 4;
    const bool sharp_miters = kind == 0 && pick(2) == 0;
    const double lw = sharp_miters ? 0.4 : uniform(0.3, 3.);
    // A point of the path behind the tip.
    const auto behind = [&] {
      const double a = uniform(25., 60.), b = uniform(-30., 30.);
      return std::array{tx - a * ux - b * uy, ty - a * uy + b * ux};
    };
    const auto p1 = behind(), p2 = behind(), p3 = behind(), p4 = behind();
    const double wd = std::array{0.1004, 0.3, 1.}[static_cast<std::size_t>(pick(3))];
    const bool fill_only = pick(2) == 0;
    const std::optional<double> head_lw =
        fill_only ? std::nullopt : std::optional(uniform(0.1, 1.));
    const std::optional<double> lsh = pick(2) ? std::optional(uniform(20., 30.)) : std::nullopt;
    const int lcap = pick(3);
    const bool piece_after = pick(2) == 0;
    const ArrowOptions head{.x = tx,
                            .y = ty,
                            .ang = ang,
                            .wd = wd,
                            .lsh = kind == 2   ? std::nullopt
                                   : kind == 3 ? std::optional(25.)
                                               : lsh,
                            .lw = head_lw,
                            .fill = fill_only ? std::optional(3) : std::nullopt};
    const auto end_line = [=] {
      ps_line(0, {.x1 = p3[0], .y1 = p3[1], .x2 = p4[0], .y2 = p4[1], .lw = lw, .pm = "e"});
    };
    std::function<void()> draw;
    std::string name;
    if (kind == 0) {
      // Amid a path that a line begins.
      name = "amid a path";
      draw = [=] {
        ps_set({.lcap = lcap, .ma = sharp_miters ? std::optional(0.02) : std::nullopt});
        ps_line(0, {.x1 = p1[0], .y1 = p1[1], .x2 = p2[0], .y2 = p2[1], .pm = "b"});
        ArrowOptions amid = head;
        amid.pm = "c";
        ps_arrow(0, 6., amid);
        if (piece_after)
          ps_line(0, {.x1 = p2[0], .y1 = p2[1], .x2 = p3[0], .y2 = p3[1], .pm = "c"});
        end_line();
      };
    } else if (kind == 1) {
      // Beginning the path, with the line cap of the document in force.
      name = "beginning a path";
      draw = [=] {
        ps_set({.lcap = lcap});
        ArrowOptions begins = head;
        begins.pm = "b";
        ps_arrow(0, 6., begins);
        end_line();
      };
    } else if (kind == 3) {
      // Ending with its shaft a path that a line begins, with the line cap of the document in
      // force.
      name = "ending a path";
      draw = [=] {
        ps_set({.lcap = lcap});
        ps_line(0, {.x1 = p1[0], .y1 = p1[1], .x2 = p2[0], .y2 = p2[1], .lw = lw, .pm = "b"});
        if (piece_after)
          ps_line(0, {.x1 = p3[0], .y1 = p3[1], .x2 = p4[0], .y2 = p4[1], .pm = "c"});
        ArrowOptions ends = head;
        ends.pm = "e";
        ps_arrow(0, 6., ends);
      };
    } else {
      // Beginning the path that another head ends.
      name = "before the end's head";
      draw = [=] {
        ArrowOptions begins = head;
        begins.pm = "b";
        ps_arrow(0, 6., begins);
        ps_arrow(0, 4., {.x = p1[0], .y = p1[1], .ang = ang + pi, .lw = lw, .pm = "e"});
      };
    }
    name += ", wd " + std::to_string(wd) + (fill_only ? ", filled" : ", stroked") +
            (head.lsh ? ", with shaft" : "") + ", cap " + std::to_string(lcap) +
            (sharp_miters ? ", sharp miters" : "") + (piece_after ? ", piece after" : "");
    cases.push_back({draw, side, side % 2 == 0 ? tx : ty, name});
  }
  std::vector<std::function<void()>> pages;
  for (const Case& one : cases) pages.push_back(one.draw);
  ps_init({.pform = "A4", .fileout = "heads_in_paths", .pid = ""});
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) ps_init();
    pages[i]();
  }
  ps_exit();
  ASSERT_TRUE(support::runs_cleanly("heads_in_paths.ps"));
  const std::vector<Box> boxes = support::ink_boxes("heads_in_paths.ps");
  ASSERT_EQ(boxes.size(), cases.size());
  // The bbox device's own pixels, and how far the stroke of a head may pass its point.
  constexpr double kTolerance = 0.03;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Box& box = boxes[i];
    const double beyond =
        std::array{box.right - cases[i].point, box.top - cases[i].point, cases[i].point - box.left,
                   cases[i].point - box.bottom}[static_cast<std::size_t>(cases[i].side)];
    EXPECT_LE(beyond, kTolerance) << "page " << i + 1 << ", " << cases[i].name;
  }
}

TEST(Arrow, BadInputDrawsNothingAndKeepsPathsBalanced) {
  const std::vector<double> three{1., 2., 3.}, two{1., 2.};
  const struct {
    ArrowOptions options;
    const char* message;
  } cases[] = {
      {{.xa = three, .ya = two, .ia = 3}, "ia = 3 is outside"},
      {{.xy = three, .ia = 2}, "ia = 2 is outside"},
      {{.xy = two, .ia = 0}, "ia = 0 is outside"},
      {{.x = NAN, .y = 1., .lsh = 5.}, "ERROR"},
      {{.x = 1., .y = 1., .wd = INFINITY}, "ERROR"},
  };
  for (const auto& one : cases) {
    ArrowOptions begins = one.options;
    begins.pm = "b";
    const auto draw = [&] {
      ps_arrow(0, 5., one.options);
      ps_arrow(0, 5., begins);
      ps_line(0, {.x1 = 50., .y1 = 50., .len = 10., .lw = 2., .pm = "e"});
    };
    const auto terminal = support::capture([&] {
      EXPECT_THAT(ink_of(draw), support::is_box({50, 49, 60, 51}));
    });
    EXPECT_THAT(terminal.err, HasSubstr(one.message));
  }
}

TEST(Arrow, NeedsAFrameAndAPosition) {
  EXPECT_FATAL(drawn_by([] { ps_arrow(2, 5.); }), "A frame #2 has not yet been set up!");
  EXPECT_FATAL(drawn_by([] { ps_arrow(0, 5., {.x = 1.}); }), "Specification of position misssing!");
}

}  // namespace
}  // namespace quillo
