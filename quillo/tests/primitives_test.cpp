#include <cmath>
#include <numbers>
#include <random>

#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"

namespace quillo {
namespace {

using support::Box;
using support::count_of;
using support::drawn_by;

using Drawing = std::function<void()>;

constexpr double kPi = std::numbers::pi;

/// Frame 1 covers 50 to 150 mm in both directions, at 10 mm a unit in x and 5 mm in y.
Drawing in_frame(const Drawing& drawing, int clip = 0) {
  return [=] {
    ps_frame(1, 0., 0., 10., 20.,
             {.xbl = 50., .ybl = 50., .xlen = 100., .ylen = 100., .clip = clip});
    ps_set({.lw = 0.});
    drawing();
  };
}

void expect_ink(const Drawing& drawing, const Box& expected) {
  const Box ink = support::ink_of(drawing);
  EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
  EXPECT_NEAR(ink.left, expected.left, 0.05);
  EXPECT_NEAR(ink.bottom, expected.bottom, 0.05);
  EXPECT_NEAR(ink.right, expected.right, 0.05);
  EXPECT_NEAR(ink.top, expected.top, 0.05);
}

template <class Options>
void expect_inks(void (*draw)(int, const Options&),
                 const std::vector<std::pair<Options, Box>>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    expect_ink(in_frame([&] { draw(1, cases[i].first); }), cases[i].second);
  }
}

TEST(Line, RunsBetweenItsEnds) {
  expect_inks<LineOptions>(
      ps_line,
      {
          {{.x1 = 1., .y1 = 2., .x2 = 4., .y2 = 18., .dx = 1.}, {61, 60, 91, 140}},
          {{.x1 = 1., .y1b = 5., .x2l = 70.}, {60, 55, 120, 55}},
          {{.x1 = 0., .y1 = 0., .x2 = 9., .len = 10., .ang = kPi / 2., .sx = 3.}, {50, 50, 50, 80}},
          {{.x1 = 5., .y1 = 10., .x2 = 15., .clip = 1}, {100, 100, 150, 100}},
      });
  const auto overshoot = [](std::optional<int> clip) {
    return in_frame([=] { ps_line(1, {.x1 = 5., .y1 = 10., .x2 = 12., .clip = clip}); }, 1);
  };
  expect_ink(overshoot({}), {100, 100, 150, 100});
  expect_ink(overshoot(0), {100, 100, 170, 100});
}

TEST(Arc, HasItsRadiiAndSense) {
  expect_inks<ArcOptions>(
      ps_arc,
      {
          {{.xc = 0., .yt = -10., .r = 5.}, {95, 135, 105, 145}},
          {{.x = 5., .y = 10., .rux = 2.}, {80, 90, 120, 110}},
          {{.x = 5., .y = 10., .ruy = 2.}, {80, 90, 120, 110}},
          {{.x = 5., .y = 10., .rux = 1., .ruy = 8.}, {90, 60, 110, 140}},
          {{.x = 5., .y = 10., .r = 10., .ang = kPi / 2., .ex = 3., .ey = 1.}, {90, 70, 110, 130}},
          {{.x = 5., .y = 10., .a2 = -kPi / 2., .r = 10.}, {100, 90, 110, 100}},
          {{.x = 5., .y = 10., .a1 = -kPi / 6., .a2 = kPi / 6., .r = 10., .cl = 2},
           {100, 95, 110, 105}},
          {{.x = 5., .y = 10., .a1 = 2e9 * kPi, .a2 = (2e9 + 0.5) * kPi, .r = 10.},
           {100, 100, 110, 110}},
          {{.x = 5., .y = 10., .a2 = -1e12, .r = 10.}, {90, 90, 110, 110}},
          // So flat that it is drawn as two lines.
          {{.x = 5., .y = -200., .a1 = kPi / 2. - 0.015, .a2 = kPi / 2. + 0.015, .r = 1000.},
           {85, 49.89, 115, 50}},
      });
}

TEST(Rectangle, HasItsSidesAndAnchor) {
  expect_inks<QuadOptions>(
      ps_quad,
      {
          {{.x = 1., .y = 2., .wu = 3., .h = 7.}, {60, 60, 90, 67}},
          {{.x = 1., .y = 2., .hu = 2.}, {60, 60, 80, 70}},
          {{.cr = 2., .xr = 0., .yt = 0., .w = 20., .ref = {{1., 0.5}}}, {130, 140, 150, 160}},
          // The side along 45 degrees ends on the far corner's diagonal, (70, 70).
          {{.x = 1., .y = 2., .x2 = 1., .y2 = 6., .ang = kPi / 4.}, {50, 60, 70, 80}},
          {{.x = 1., .y = 2., .x2 = 4., .y2 = 4., .shear = kPi / 4.}, {50, 60, 100, 70}},
      });
}

TEST(Rectangle, WithASideOfNoLengthIsItsOtherSide) {
  // Such a rectangle has no corners to round. A side of exactly zero makes a square, as when the
  // side is not given; a shorter one than the document can write is no length.
  std::mt19937 random(29);
  const auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random);
  };
  for (int i = 0; i < 24; ++i) {
    const double side = uniform(5., 30.), none = uniform(1e-9, 4e-4);
    const bool flat = i % 2 == 0;
    const double w = flat ? side : none, h = flat ? none : side;
    const double xl = uniform(0., 60.), yb = uniform(0., 60.);
    const std::string_view pm = i % 4 < 2 ? "" : "c";
    SCOPED_TRACE(testing::Message() << w << " by " << h << " mm, pm " << pm);
    expect_ink(in_frame([&] {
                 if (!pm.empty()) ps_line(1, {.x1l = xl, .y1b = yb, .pm = "b"});
                 ps_quad(1, {.cr = uniform(0.5, 5.), .xl = xl, .yb = yb, .w = w, .h = h, .pm = pm});
                 if (!pm.empty()) ps_line(1, {.x1l = xl, .y1b = yb, .pm = "e"});
               }),
               {50. + xl, 50. + yb, 50. + xl + w, 50. + yb + h});
  }
}

TEST(Primitives, SizesMustSuitTheScale) {
  ps_init();
  ps_frame(1, 1., 1., 10., 10., {.logx = true, .logy = true});
  EXPECT_FATAL(ps_arc(1), "Radius of arc is <= 0.!");
  EXPECT_FATAL(ps_arc(1, {.rux = 0.5}), "Radius of arc is <= 0.!");
  EXPECT_FATAL(ps_arc(1, {.ruy = 0.}), "Logarithmic y scale but ruy <= 0. !");
  EXPECT_FATAL(ps_quad(1, {.wu = -1.}), "Logarithmic x scale but wu <= 0. !");
}

TEST(Path, IsFilledAndStrokedAsAsked) {
  const std::pair<LineOptions, std::string> cases[] = {
      {{}, "ST GR"},
      {{.fill = 3, .cl = true}, "CL GS 3 SC FI GR"},
      {{.lw = 1., .fill = 3}, "GS 3 SC FI 10. LW ST GR"},
      {{.pm = "x"}, "10. 20. UT"},
      {{.ci = 2, .pm = "c"}, "2 SC MS 10. 20. UT"},
  };
  for (auto entry : cases) {
    entry.first.x1 = 1.;
    entry.first.y1 = 2.;
    entry.first.len = 3.;
    const std::string begin = entry.first.pm.empty() ? "NP " : "";
    EXPECT_EQ(drawn_by([&] { ps_line(0, entry.first); }),
              begin + "10. 20. XL H 30. 0. L " + entry.second);
  }
}

TEST(Path, JoinsPiecesOfEveryKind) {
  const std::vector<double> corner{60., 120., 40., 120.};
  drawn_by([&] {
    ps_arc(0, {.x = 100., .y = 50., .a1 = -kPi / 2., .a2 = 0., .r = 20., .pm = "b"});
    ps_arc(0, {.x = -880., .y = 70., .a1 = -0.01, .a2 = 0.01, .r = 1000., .pm = "c"});
    ps_line(0, {.x1 = 120., .y1 = 100., .len = 20., .ang = kPi, .sx = 2., .pm = "c"});
    ps_plot(0, 2, {.xy = corner, .pm = "c"});
    ps_line(0, {.x1 = 40., .y1 = 50., .y2 = 30., .fill = 2, .pm = "E"});
  });
  ASSERT_TRUE(support::runs_cleanly(support::drawing_file));
  const support::Picture picture(support::drawing_file);
  for (const auto& [x, y] : {std::pair{41, 31}, {113, 37}, {119, 99}, {41, 119}, {69, 109}}) {
    EXPECT_EQ(picture.at(x, y), (support::Rgb{255, 0, 0})) << x << ' ' << y;
  }
  for (const auto& [x, y] : {std::pair{39, 31}, {116, 34}, {121, 70}, {100, 101}, {72, 111}}) {
    EXPECT_FALSE(picture.inked(x, y)) << x << ' ' << y;
  }
}

TEST(Path, KeepsItsPlaceAfterAnAnchoredRectangleOrAnEmptyBegin) {
  expect_ink(in_frame([] {
               ps_plot(1, 0, {.pm = "b"});
               ps_quad(1, {.x = 2., .y = 4., .w = 20., .ref = {{0.5, 0.5}}, .pm = "c"});
               ps_line(1, {.x1 = 8., .y1 = 16., .x2 = 9., .pm = "e"});
             }),
             {60, 60, 140, 130});
}

TEST(Path, StaysBalancedAroundNumbersThatCannotBeWritten) {
  std::string page;
  const auto terminal = support::capture([&] {
    page = drawn_by([] {
      ps_line(0, {.x1 = NAN, .y1 = 0., .pm = "b"});
      ps_line(0, {.x1 = 0., .y1 = 0., .x2 = 1e308, .pm = "c"});
      ps_arc(0, {.a2 = INFINITY, .r = 1., .pm = "c"});
      ps_quad(0, {.w = 1., .sx = 0., .pm = "c"});
      ps_quad(0, {.w = NAN, .pm = "e"});
    });
  });
  EXPECT_EQ(count_of(terminal.err, "not finite"), 5);
  EXPECT_EQ(page, "NP CF ST E GR");
}

}  // namespace
}  // namespace quillo
