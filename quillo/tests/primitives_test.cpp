#include <algorithm>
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

using Strokes = std::vector<std::vector<std::vector<support::PagePoint>>>;

/// Draws `pages` pages, each by `draw(page)`, and reads at 4000 dpi what each stroke strokes. The
/// document must run cleanly and stroke once a page.
Strokes strokes_of_pages(int pages, const std::function<void(int)>& draw) {
  drawn_by([&] {
    for (int page = 0; page < pages; ++page) {
      if (page > 0) ps_init();
      ps_set({.lw = 0.6});
      draw(page);
    }
  });
  EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
  Strokes strokes = support::stroked_paths(support::drawing_file);
  EXPECT_EQ(strokes.size(), static_cast<std::size_t>(pages));
  strokes.resize(pages);
  return strokes;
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

TEST(Arc, SectorReachesItsCentreHoweverShortItsArc) {
  // Sectors about (100, 150) on the page, many of them so flat that the arc is drawn as two lines
  // through its ends and its middle. Those three points and the centre are on the ink; a point of
  // the arc where it turns along x or y bounds it from outside.
  std::mt19937 random(17);
  std::uniform_real_distribution<double> unit(0., 1.);
  std::vector<Box> inner;
  std::vector<Box> outer;
  drawn_by([&] {
    for (int page = 0; page < 300; ++page) {
      const double r = 1. + 59. * unit(random);
      const double sweep =
          std::copysign(std::pow(10., -3. + 2.7 * unit(random)), unit(random) - 0.5);
      const double a1 = kPi * (2. * unit(random) - 1.);
      if (page > 0) ps_init();
      ps_set({.lw = 0.});
      ps_arc(0, {.x = 100., .y = 150., .a1 = a1, .a2 = a1 + sweep, .r = r, .cl = 2});
      Box in{100., 150., 100., 150.};
      const auto take = [&](Box& box, double a) {
        const double x = 100. + r * std::cos(a);
        const double y = 150. + r * std::sin(a);
        box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x),
               std::max(box.top, y)};
      };
      for (const double a : {a1, a1 + sweep / 2., a1 + sweep}) take(in, a);
      Box out = in;
      for (int quarter = -8; quarter <= 8; ++quarter) {
        const double a = quarter * kPi / 2.;
        if ((a - a1) * (a - a1 - sweep) <= 0.) take(out, a);
      }
      inner.push_back(in);
      outer.push_back(out);
    }
  });
  ASSERT_TRUE(support::runs_cleanly(support::drawing_file));
  const std::vector<Box> inks = support::ink_boxes(support::drawing_file);
  ASSERT_EQ(inks.size(), inner.size());
  constexpr double kSlack = 0.03;
  for (std::size_t i = 0; i < inks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(inks[i].left, inner[i].left + kSlack);
    EXPECT_LE(inks[i].bottom, inner[i].bottom + kSlack);
    EXPECT_GE(inks[i].right, inner[i].right - kSlack);
    EXPECT_GE(inks[i].top, inner[i].top - kSlack);
    EXPECT_GE(inks[i].left, outer[i].left - kSlack);
    EXPECT_GE(inks[i].bottom, outer[i].bottom - kSlack);
    EXPECT_LE(inks[i].right, outer[i].right + kSlack);
    EXPECT_LE(inks[i].top, outer[i].top + kSlack);
  }
}

TEST(Arc, ReadsAndShowsItsPartOnThePageWhereverItsCentreLies) {
  // Circles and arcs whose centres lie from 1 m to 10²⁵ mm off, of which some pass through the
  // point (105, 150) of the page across some direction and others stay far away. Up to 2 km the
  // interpreter's single precision still places the line to a fraction of its width.
  std::mt19937 random(178);
  std::uniform_real_distribution<double> unit(0., 1.);
  struct Case {
    double distance = 0, radius = 0, towards = 0, a1 = 0, a2 = 0;
  };
  std::vector<Case> cases;
  const Strokes strokes = strokes_of_pages(150, [&](int page) {
    Case c{.distance = std::pow(10., 3. + (page % 3 == 2 ? 22. : 6.3) * unit(random)),
           .towards = 2 * kPi * unit(random)};
    const bool through = page % 3 == 0;
    c.radius = through ? c.distance : c.distance * 0.9 * unit(random);
    // Either the whole circle or an arc across the page.
    const double across = unit(random) < 0.5 ? kPi : std::min(kPi, 400. / c.distance);
    const double middle = c.towards + kPi;
    c.a1 = middle - across * (1 + unit(random));
    c.a2 = middle + across * (1 + unit(random));
    ps_arc(0, {.x = 105. + c.distance * std::cos(c.towards),
               .y = 150. + c.distance * std::sin(c.towards),
               .a1 = c.a1,
               .a2 = c.a2,
               .r = c.radius});
    cases.push_back(c);
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "centre " << c.distance << " mm off, radius " << c.radius);
    const double cx = 105. + c.distance * std::cos(c.towards);
    const double cy = 150. + c.distance * std::sin(c.towards);
    double off = 0, first = INFINITY, last = -INFINITY;
    for (const auto& subpath : strokes[i]) {
      for (const support::PagePoint p : subpath) {
        if (p.x < 0 || p.x > 210 || p.y < 0 || p.y > 297) continue;
        off = std::max(off, std::abs(std::hypot(p.x - cx, p.y - cy) - c.radius));
        // Along the page's line through (105, 150) across the direction to the centre.
        const double along =
            (p.y - 150.) * std::cos(c.towards) - (p.x - 105.) * std::sin(c.towards);
        first = std::min(first, along);
        last = std::max(last, along);
      }
    }
    if (i % 3 != 0) {
      EXPECT_EQ(first, INFINITY);  // Nothing of it on the page.
    } else if (c.distance <= 2e6) {
      // The interpreter keeps a distance to a few parts in 1e7 in single precision; within its
      // reach it draws a quarter circle as a curve that strays from it by 2.7e-4 of the radius.
      EXPECT_LE(off, 0.02 + 3e-7 * c.distance + (c.distance < 5e3 ? 3e-4 * c.radius : 0.));
      EXPECT_LE(first, -90.);
      EXPECT_GE(last, 90.);
    }
  }
}

/// Millimetres on the page per length unit: the document scales its tenths of a millimetre by the
/// single-precision number 0.283465 into points.
const double kPageMmPerMm = 10. * static_cast<double>(0.283465F) * 25.4 / 72.;

/// How far `p` lies from the circle about `centre` of `radius`, all in mm on the page. The centre
/// may lie 1e25 mm off, so the squares are summed with 113 bits.
double off_circle(support::PagePoint p, double cx, double cy, double radius) {
  const __float128 dx = static_cast<__float128>(p.x) - static_cast<__float128>(cx) * kPageMmPerMm;
  const __float128 dy = static_cast<__float128>(p.y) - static_cast<__float128>(cy) * kPageMmPerMm;
  const __float128 r = static_cast<__float128>(radius) * kPageMmPerMm;
  const double to_centre = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  return static_cast<double>((dx * dx + dy * dy - r * r) / (to_centre + static_cast<double>(r)));
}

TEST(Arc, FarOffKeepsWithinAThousandthOfAMillimetreOfItsCircleOnThePage) {
  // Circles 1 m to 1e25 mm off that pass through the page's corner into the page: their centres
  // and radii are Pythagorean triples times powers of two, which tenths of a millimetre hold
  // exactly. Stroked, every point of the line on the page lies within 0.001 mm of the circle;
  // filled, they cover the page on the side of their centre.
  constexpr std::array<std::array<int, 3>, 6> kTriples{
      {{3, 4, 5}, {5, 12, 13}, {8, 15, 17}, {7, 24, 25}, {20, 21, 29}, {12, 35, 37}}};
  std::mt19937 random(2204);
  std::uniform_real_distribution<double> unit(0., 1.);
  struct Case {
    double cx, cy, r;
  };
  std::vector<Case> cases;
  const Strokes strokes = strokes_of_pages(120, [&](int) {
    const auto& [a, b, c] = kTriples[static_cast<std::size_t>(cases.size() % kTriples.size())];
    const double scale = std::ldexp(1., 10 + static_cast<int>(74. * unit(random)));
    // Up and to the left, or down and to the right, so that the circle enters the page.
    const bool up = unit(random) < 0.5;
    const bool swapped = unit(random) < 0.5;
    const double u = (swapped ? b : a) * scale, v = (swapped ? a : b) * scale;
    const Case k{up ? -u : u, up ? v : -v, c * scale};
    ps_arc(0, {.x = k.cx, .y = k.cy, .r = k.r});
    cases.push_back(k);
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "centre " << c.cx << ", " << c.cy << ", radius " << c.r);
    double off = 0.;
    int on_page = 0;
    for (const auto& subpath : strokes[i]) {
      for (const support::PagePoint p : subpath) {
        if (p.x < 0 || p.x > 210 || p.y < 0 || p.y > 297) continue;
        ++on_page;
        off = std::max(off, std::abs(off_circle(p, c.cx, c.cy, c.r)));
      }
    }
    EXPECT_GE(on_page, 100);
    EXPECT_LE(off, 0.001);
  }
  for (std::size_t i = 0; i < cases.size(); i += 5) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "filled, centre " << c.cx << ", " << c.cy);
    const support::Picture picture =
        support::picture_of([&] { ps_arc(0, {.x = c.cx, .y = c.cy, .r = c.r, .fill = 2}); });
    int wrong = 0;
    for (double x = 2.5; x < 210.; x += 5.) {
      for (double y = 2.5; y < 297.; y += 5.) {
        const double off = off_circle({x, y}, c.cx, c.cy, c.r);
        if (std::abs(off) > 0.5 && picture.inked(x, y) != (off < 0.)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Arc, AtTheStoredPointIsPlacedByTheSameReachAsAnywhere) {
  // Sectors and rounded rectangles 50 m to 1e12 mm in size at frame 1's stored point, which a text
  // with nothing to show has moved to its position, with x or y or both left out. They read at 72
  // and 4000 dpi, and fill the page within their wedge or beyond their corner.
  std::mt19937 random(2202);
  std::uniform_real_distribution<double> unit(0., 1.);
  for (int i = 0; i < 24; ++i) {
    const double px = 40. + 100. * unit(random), py = 60. + 150. * unit(random);
    const double size = std::pow(10., 4.7 + 7.3 * unit(random));
    const double a1 = 2 * kPi * unit(random), a2 = a1 + 0.3 + 2. * unit(random);
    const bool sector = i % 2 == 0;
    const int left_out = i % 3;  // 0: x, 1: y, 2: both.
    SCOPED_TRACE(testing::Message() << (sector ? "sector " : "rectangle ") << size << " at " << px
                                    << ", " << py << ", left out " << left_out);
    const auto given = [&](int which, double mm) {
      return left_out == which ? std::nullopt : std::optional((mm - 20.) / 2.);
    };
    drawn_by([&] {
      ps_frame(1, 0., 0., 100., 100., {.xbl = 20., .ybl = 20., .xlen = 200., .ylen = 200.});
      ps_text(1, "", {.xl = px - 20., .yb = py - 20., .ep = "<"});
      if (sector) {
        ps_arc(1, {.x = given(1, px),
                   .y = given(0, py),
                   .a1 = a1,
                   .a2 = a2,
                   .r = size,
                   .fill = 2,
                   .cl = 2});
      } else {
        ps_quad(1,
                {.x = given(1, px), .y = given(0, py), .cr = 1., .w = size, .h = size, .fill = 2});
      }
    });
    const testing::AssertionResult clean = support::runs_cleanly(support::drawing_file);
    EXPECT_TRUE(clean);
    if (!clean) continue;
    support::stroked_paths(support::drawing_file, 4000);
    const support::Picture picture(support::drawing_file);
    int wrong = 0;
    for (double x = 2.5; x < 210.; x += 5.) {
      for (double y = 2.5; y < 297.; y += 5.) {
        const double dx = x - px, dy = y - py;
        // Within the wedge, 1 mm clear of its edges; beyond the corner, 1 mm clear of its sides.
        const double along = std::remainder(std::atan2(dy, dx) - (a1 + a2) / 2., 2 * kPi);
        const double clear =
            std::hypot(dx, dy) * std::sin(std::abs(std::abs(along) - (a2 - a1) / 2.));
        if (sector ? clear < 1. || std::hypot(dx, dy) < 1.
                   : std::abs(dx) < 1. || std::abs(dy) < 1.) {
          continue;
        }
        const bool inside = sector ? std::abs(along) < (a2 - a1) / 2. : dx > 0. && dy > 0.;
        if (picture.inked(x, y) != inside) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Arc, OpenAndFilledBeyondReachIsClosedAlongItsChord) {
  // Open arcs 5 m to 1 km off whose chord crosses the page, filled as they stand. The fill covers
  // the segment between arc and chord, as the interpreter closes an arc within its reach.
  std::mt19937 random(2203);
  std::uniform_real_distribution<double> unit(0., 1.);
  for (int i = 0; i < 30; ++i) {
    const double r = std::pow(10., 3.7 + 2.3 * unit(random));
    const double half_chord = r * (0.2 + 0.79 * unit(random));
    const double phi = 2 * kPi * unit(random);
    // The chord's middle on the page, the centre off it on the side away from the arc or towards.
    const double mx = 50. + 110. * unit(random), my = 50. + 200. * unit(random);
    const double side = unit(random) < 0.5 ? 1. : -1.;
    const double apothem = std::sqrt(r * r - half_chord * half_chord);
    const double cx = mx - side * apothem * std::sin(phi), cy = my + side * apothem * std::cos(phi);
    const auto angle_of = [&](double x, double y) { return std::atan2(y - cy, x - cx); };
    double a1 = angle_of(mx + half_chord * std::cos(phi), my + half_chord * std::sin(phi));
    double a2 = angle_of(mx - half_chord * std::cos(phi), my - half_chord * std::sin(phi));
    if (unit(random) < 0.5) std::swap(a1, a2);
    if (a2 < a1) a2 += 2 * kPi;
    SCOPED_TRACE(testing::Message() << "radius " << r << ", centre " << cx << ", " << cy);
    const support::Picture picture = support::picture_of(
        [&] { ps_arc(0, {.x = cx, .y = cy, .a1 = a1, .a2 = a2, .r = r, .fill = 2}); });
    // The side of the chord on which the middle of the arc lies.
    const double am = (a1 + a2) / 2.;
    const auto beyond_chord = [&](double x, double y) {
      return (y - my) * std::cos(phi) - (x - mx) * std::sin(phi);
    };
    const double arc_side = beyond_chord(cx + r * std::cos(am), cy + r * std::sin(am));
    int wrong = 0;
    for (double x = 5.; x < 210.; x += 10.) {
      for (double y = 5.; y < 297.; y += 10.) {
        const double to_chord = beyond_chord(x, y);
        const double to_circle = std::hypot(x - cx, y - cy) - r;
        if (std::abs(to_chord) < 1. || std::abs(to_circle) < 1.) continue;
        const bool inside = to_circle < 0. && (to_chord > 0.) == (arc_side > 0.);
        if (picture.inked(x, y) != inside) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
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

TEST(Rectangle, ReadsAndShowsItsSideOnThePageWhereverItsCornersLie) {
  // Rounded rectangles from 1 m to 10²⁵ mm in size and turned any way. Two in three have the middle
  // of a side on (105, 150), and the rest lie far off the page.
  std::mt19937 random(1788);
  std::uniform_real_distribution<double> unit(0., 1.);
  struct Case {
    double width = 0, height = 0, ang = 0;
    bool shown = false;
  };
  std::vector<Case> cases;
  const Strokes strokes = strokes_of_pages(120, [&](int page) {
    const double cr = std::pow(10., 4. * unit(random));
    Case c{.width = std::pow(10., 3. + (page % 4 == 3 ? 22. : 6.) * unit(random)),
           .height = 2 * (cr + 300.) + std::pow(10., 3. + 3.3 * unit(random)),
           .ang = 2 * kPi * unit(random),
           .shown = page % 3 != 0};
    const double offset = c.shown ? 0. : 2e3 + c.height;
    ps_quad(0, {.x = 105. + offset * std::cos(c.ang),
                .y = 150. + offset * std::sin(c.ang),
                .cr = cr,
                .w = c.width,
                .h = c.height,
                .ang = c.ang,
                .ref = {{1., 0.5}}});
    cases.push_back(c);
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.width << " by " << c.height << " at " << c.ang);
    double off = 0, first = INFINITY, last = -INFINITY;
    for (const auto& subpath : strokes[i]) {
      for (const support::PagePoint p : subpath) {
        if (p.x < 0 || p.x > 210 || p.y < 0 || p.y > 297) continue;
        // The side runs through (105, 150) along the turned y axis.
        off = std::max(off,
                       std::abs((p.x - 105.) * std::cos(c.ang) + (p.y - 150.) * std::sin(c.ang)));
        const double along = (p.y - 150.) * std::cos(c.ang) - (p.x - 105.) * std::sin(c.ang);
        first = std::min(first, along);
        last = std::max(last, along);
      }
    }
    if (!c.shown) {
      EXPECT_EQ(first, INFINITY);
    } else if (c.width <= 2e6) {
      // The interpreter keeps a distance to a few parts in 1e7.
      EXPECT_LE(off, 0.02 + 3e-7 * std::max(c.width, c.height));
      EXPECT_LE(first, -100.);
      EXPECT_GE(last, 100.);
    }
  }
}

TEST(Rectangle, FarOffKeepsWithinAThousandthOfAMillimetreOfItsOutlineOnThePage) {
  // Rounded rectangles 5 m to 1e25 mm in size, given in powers of two that tenths of a millimetre
  // hold exactly: half of them with a long side across the page, the others with their lower right
  // corner, rounded by 20 to 60 mm, on it. Each point of the line on the page lies within 0.001 mm
  // of the outline.
  std::mt19937 random(2205);
  std::uniform_real_distribution<double> unit(0., 1.);
  struct Case {
    double x, y, cr;
    bool across;
  };
  std::vector<Case> cases;
  const Strokes strokes = strokes_of_pages(60, [&](int page) {
    const double size = std::ldexp(1., 13 + static_cast<int>(71. * unit(random)));
    const Case c{std::round(40. + 120. * unit(random)), std::round(60. + 180. * unit(random)),
                 std::round(20. + 40. * unit(random)), page % 2 == 0};
    if (c.across) {
      ps_quad(0, {.x = -size, .y = c.y, .cr = size / 16., .w = 2. * size, .h = size});
    } else {
      ps_quad(0, {.x = c.x, .y = c.y, .cr = c.cr, .w = size, .h = size, .ref = {{1., 0.}}});
    }
    cases.push_back(c);
  });
  const double k = kPageMmPerMm;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "page " << i + 1);
    double off = 0.;
    int on_page = 0;
    for (const auto& subpath : strokes[i]) {
      for (const support::PagePoint p : subpath) {
        if (p.x < 0 || p.x > 210 || p.y < 0 || p.y > 297) continue;
        ++on_page;
        double d = std::abs(p.y - k * c.y);
        if (!c.across) {
          // Below the rounding the right side, left of it the lower side, else the rounding.
          const double cx = k * (c.x - c.cr), cy = k * (c.y + c.cr);
          if (p.y >= cy) d = std::abs(p.x - k * c.x);
          if (p.x > cx && p.y < cy) d = std::abs(std::hypot(p.x - cx, p.y - cy) - k * c.cr);
        }
        off = std::max(off, d);
      }
    }
    EXPECT_GE(on_page, 100);
    EXPECT_LE(off, 0.001);
  }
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
      // With no path begun, a middle piece is a path of its own.
      {{.pm = "x"}, "ST GR"},
      {{.ci = 2, .pm = "c"}, "2 SC ST GR"},
  };
  for (auto entry : cases) {
    entry.first.x1 = 1.;
    entry.first.y1 = 2.;
    entry.first.len = 3.;
    EXPECT_EQ(drawn_by([&] { ps_line(0, entry.first); }),
              "NP 10. 20. XL H 30. 0. L " + entry.second);
  }
  // Within a path a middle piece with a style is stroked at once, and the path goes on.
  EXPECT_THAT(drawn_by([] {
                ps_line(0, {.x1 = 0., .y1 = 0., .len = 1., .pm = "b"});
                ps_line(0, {.x1 = 1., .y1 = 2., .len = 3., .ci = 2, .pm = "c"});
              }),
              testing::HasSubstr("10. 20. XL H 30. 0. L 2 SC MS 10. 20. UT"));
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
