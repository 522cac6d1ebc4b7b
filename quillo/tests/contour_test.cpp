/*
 * Checks contour plotting both on bare numbers and on rendered pages. The numeric tests turn
 * sampled heights into a grid, cut it into segments at one level and join these into polygons,
 * which are compared with a circle or with a slow reference joiner. The page tests draw into a
 * square frame and read colors or ink extents back at positions worked out by hand. Most heights
 * come from one cone, whose level c is a circle of radius 10 - c.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "charts/contour_polygons.hpp"
#include "charts/palettes.hpp"
#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "tessra/points.hpp"

namespace quillo {
namespace {

using support::count_of;
using support::drawn_by;
using support::ink_of;
using support::is_box;
using support::Picture;
using support::picture_of;
using testing::HasSubstr;
using Polygons = std::vector<std::vector<double>>;

constexpr support::Rgb kWhite{}, kRed{255, 0, 0}, kBlue{0, 0, 255};
// Must equal the number of whole numbers from -10 to 10, since `sampled` returns n * n values.
constexpr int n = 21;

/// Frame 1: -10 to 10 on a square from 50 to 150 mm.
void square_frame(int clip = 0) {
  // One unit is 5 mm and the origin lies at 100 mm, so (x, y) is found at (100 + 5x, 100 + 5y) on
  // the page.
  ps_frame(1, -10., -10., 10., 10.,
           {.xbl = 50., .ybl = 50., .xlen = 100., .ylen = 100., .clip = clip});
}

/// `z(x, y)` at the whole numbers from -10 to 10.
template <class Function>
std::vector<double> sampled(Function z) {
  // x runs fastest: the value for (x, y) is at index (y + 10) * 21 + x + 10, so the origin is at
  // 220.
  std::vector<double> values;
  for (int y = -10; y <= 10; ++y) {
    for (int x = -10; x <= 10; ++x) values.push_back(z(x, y));
  }
  return values;
}

std::vector<double> cone() {
  return sampled([](int x, int y) { return 10. - std::hypot(x, y); });
}

Polygons polygons_of(const std::vector<ContourSegment>& segments, const ContourGrid& grid) {
  Polygons polygons;
  join_segments(segments, grid, [&](auto xy) { polygons.emplace_back(xy.begin(), xy.end()); });
  return polygons;
}

/// The joining without an index: pass after pass over all the segments.
Polygons joined_by_scanning(const std::vector<ContourSegment>& segments, const ContourGrid& grid) {
  // The tolerance follows the span of each axis: a span of 10 gives 1e-7. The absolute value is
  // needed because coordinates may descend.
  const double tx = 1e-8 * std::abs(grid.x.back() - grid.x.front());
  const double ty = 1e-8 * std::abs(grid.y.back() - grid.y.front());
  std::vector<bool> used(segments.size());
  Polygons polygons;
  // Grows one polygon at its `last` end only, so an open line must be started at one of its ends.
  // `last` is a copy that `meets` sees by reference, and `xy` stays valid because no other polygon
  // is added meanwhile.
  const auto build = [&](std::size_t start, ContourPoint from, ContourPoint last) {
    auto& xy = polygons.emplace_back(std::vector{from.x, from.y, last.x, last.y});
    const auto meets = [&](ContourPoint p) {
      return std::abs(p.x - last.x) < tx && std::abs(p.y - last.y) < ty;
    };
    used[start] = true;
    // Passes repeat until one adds nothing. Starting from A-B with C-D and B-C following, the
    // first pass skips C-D and takes B-C, the second takes C-D, and the third ends the loop.
    for (std::size_t size = 0; size != xy.size();) {
      size = xy.size();
      for (std::size_t k = 0; k < segments.size(); ++k) {
        const auto [p, q] = segments[k];
        if (used[k] || !(meets(p) || meets(q))) continue;
        used[k] = true;
        last = meets(p) ? q : p;
        xy.insert(xy.end(), {last.x, last.y});
      }
    }
  };
  // Lines that touch a side of the grid go first, so that they are followed from end to end.
  // `used` is tested anew before each start, as the previous call may have taken segment k.
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const auto [p, q] = segments[k];
    for (const double x : {grid.x.front(), grid.x.back()}) {
      if (!used[k] && std::abs(p.x - x) < tx) build(k, p, q);
      if (!used[k] && std::abs(q.x - x) < tx) build(k, q, p);
    }
    for (const double y : {grid.y.front(), grid.y.back()}) {
      if (!used[k] && std::abs(p.y - y) < ty) build(k, p, q);
      if (!used[k] && std::abs(q.y - y) < ty) build(k, q, p);
    }
  }
  // What remains touches no side, so any segment will do as the start.
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (!used[k]) build(k, segments[k].first, segments[k].second);
  }
  return polygons;
}

TEST(Contour, OfAConeIsOneClosedCircle) {
  const std::vector<double> lines = tessra::vector(n, -10.);
  const ContourGrid grid = bordered_grid(lines, lines, cone());
  const Polygons polygons = polygons_of(contour_segments(grid, 3.5, ContourKind::lines), grid);
  ASSERT_EQ(polygons.size(), 1U);
  const std::vector<double>& xy = polygons.front();
  double area = 0.;
  // Sums signed triangles from the origin. The last point repeats the first, so no closing term is
  // needed; the direction is left open, hence the absolute value below.
  for (std::size_t i = 0; i + 2 < xy.size(); i += 2) {
    EXPECT_NEAR(std::hypot(xy[i], xy[i + 1]), 6.5, 0.03);
    area += (xy[i] * xy[i + 3] - xy[i + 2] * xy[i + 1]) / 2;
  }
  EXPECT_NEAR(std::abs(area), std::numbers::pi * 6.5 * 6.5, 0.7);
  EXPECT_EQ(xy.front(), xy[xy.size() - 2]);
  EXPECT_EQ(xy[1], xy.back());
}

TEST(Contour, IndexGivesThePolygonsOfAPlainScanInTheirOrder) {
  // Whole values put grid points on the level, where many segments meet; the jitter puts ends
  // within the tolerance of one another on both sides of the grid lines.
  std::mt19937 random(7);
  for (const double jitter : {0., 1e-9, 1e-7, 0.5}) {
    const auto values =
        sampled([&](int, int) { return random() % 4 + jitter * (random() % 3 - 1.); });
    const ContourGrid grid = bordered_grid(tessra::vector(n, 5., {.end = -5.}),
                                           tessra::vector(n, 1., {.end = 50., .expo = 1}), values);
    for (const double level : {0., 1e-20, 1., 1.5, 2.}) {
      const auto segments = contour_segments(grid, level, ContourKind::lines);
      ASSERT_FALSE(segments.empty());
      // Exact equality covers the order of polygons, their starting points and their directions,
      // not just their shapes.
      EXPECT_TRUE(polygons_of(segments, grid) == joined_by_scanning(segments, grid))
          << jitter << ' ' << level;
    }
  }
}

TEST(Contour, LinesTakeTheirStylesInTurn) {
  const Picture picture = picture_of([] {
    square_frame();
    ps_contour(1, n, n, cone(), {2., 4., 6.}, {.clc = {2, 4}, .clw = {1., 1., 3.}});
  });
  // The radii are 8, 6 and 4, and the third level returns to the first color. Its line at 80 mm is
  // wide enough to cover 79, while the thin one at 140 mm leaves 141 bare.
  EXPECT_EQ(picture.at(140., 100.), kRed);
  EXPECT_EQ(picture.at(100., 130.), kBlue);
  EXPECT_EQ(picture.at(79., 100.), kRed);
  EXPECT_EQ(picture.at(141., 100.), kWhite);
}

TEST(Contour, GridCoordinatesPlaceItAndTheFrameClipsIt) {
  const std::vector<double> x = tessra::vector(n, 0.), y = tessra::vector(n, -5., {.step = 0.5});
  const auto draw = [&] {
    square_frame();
    ps_contour(1, n, n, cone(), {4.}, {.x = x, .y = y, .cfc = {1}});
  };
  // The circle of radius 6 is centered at x = 10 and halved in height: x from 4 to 16 is cut at
  // 10, giving 120 to 150 mm, and y within 3 gives 85 to 115.
  EXPECT_THAT(ink_of(draw), is_box({120, 85, 150, 115}));
}

TEST(Contour, FillCoversWhatLiesAboveEachLevel) {
  // A ring-shaped wall whose flanks run through grid points and along the cells' diagonals.
  const auto wall = [](double x, double y) {
    return 4. - std::abs(std::abs(x) + std::abs(y) - 5.);
  };
  const Picture picture = picture_of([&] {
    square_frame();
    ps_contour(1, n, n, sampled(wall), {1., 3., 9.}, {.cfc = {4, 2}});
  });
  for (double x = -9.4; x < 9.5; x += 0.5) {
    for (double y = -9.35; y < 9.5; y += 0.5) {
      const double z = wall(x, y);
      // Points this near a level may fall on a blurred edge. The wall peaks at 4, so level 9
      // paints nothing.
      if (std::abs(z - 1.) < 0.1 || std::abs(z - 3.) < 0.1) continue;
      ASSERT_EQ(picture.at(100. + 5 * x, 100. + 5 * y), z > 3.   ? kRed
                                                        : z > 1. ? kBlue
                                                                 : kWhite)
          << x << ' ' << y;
    }
  }
}

TEST(Contour, BorderIsZeroAndTheInsidePositiveAndFinite) {
  std::vector<double> z(n * n, -1.);
  // A corner, an inner point and the center, in that order.
  z[0] = 5.;
  z[2 * n + 2] = NAN;
  z[n * n / 2] = INFINITY;
  const auto filled = [&](double level) {
    return ink_of([&] {
      square_frame();
      ps_contour(1, n, n, z, {level}, {.cfc = {1}});
    });
  };
  EXPECT_THAT(filled(0.), is_box({50, 50, 150, 150}));
  // Only the center rises above 1, and its huge value pushes the outline out to the neighboring
  // grid points, 5 mm away. The corner's 5 leaves no ink.
  EXPECT_THAT(filled(1.), is_box({95, 95, 105, 105}));
}

TEST(Contour, Palettes) {
  const std::vector<Rgb> expected[] = {
      {{0, 0, 0.5}, {0, 0.828125, 1}, {1, 0.84375, 0}, {0.4666667, 0, 0}},
      {{0, 0, 0}, {0.565625, 0, 0.671875}, {0.83125, 0.328125, 0}, {1, 0.9921875, 0}}};
  for (const int pal : {1, 2}) {
    const std::vector<Rgb> colors = palette_colors(static_cast<Palette>(pal), 4);
    for (int k = 0; k < 4; ++k) {
      EXPECT_THAT(colors.at(k),
                  testing::Pointwise(testing::DoubleNear(1e-6), expected[pal - 1][k]));
    }
  }
}

TEST(Contour, ColorBarRepeatsTheBandsBesideAClippedFrame) {
  const Picture picture = picture_of([] {
    square_frame(1);
    ps_contour(1, n, n, cone(), {2., 5., 8.}, {.cfc = {3}, .pal = 1, .cbw = 10., .cba = true});
  });
  // The heights here are 3.6 and 6.6, one in each band; the center, at 10, is above the last level
  // and stays white.
  const support::Rgb low = picture.at(132., 100.), high = picture.at(117., 100.);
  EXPECT_TRUE(low.b > 100 && low.r + low.g == 0);
  EXPECT_TRUE(high.r > 100 && high.g + high.b == 0);
  EXPECT_EQ(picture.at(100., 100.), kWhite);
  EXPECT_EQ(picture.at(157., 75.), low);
  EXPECT_EQ(picture.at(157., 125.), high);
  EXPECT_GT(picture.ink_within({166, 0, 210, 297}).height(), 100.);  // the labels of both ends
}

TEST(Contour, Failures) {
  EXPECT_FATAL(ps_contour(1, n, n, cone(), {1.}), "A frame # 1 has not yet been set up!");
  EXPECT_FATAL(drawn_by([] { ps_contour(0, n, n, cone(), {1.}, {.pal = 3}); }),
               "There is no color palette of type '3'!");
  // A single level bounds no band, which leaves zero colors to ask for.
  EXPECT_FATAL(drawn_by([] { ps_contour(0, n, n, cone(), {1.}, {.pal = 1}); }), "(npt=0)!");
  const auto terminal = support::capture([] {
    // Each call below breaks one demand, such as 21 * 22 values where 441 are given, and must
    // report one error and draw nothing. The negative count comes with a short `x` too, yet still
    // counts once.
    const std::vector<double> few{1., 2.}, not_finite(n, NAN);
    const std::string text = drawn_by([&] {
      ps_contour(0, n, n + 1, cone(), {1.});
      ps_contour(0, n, n, cone(), std::vector<double>{});
      ps_contour(0, n, n, cone(), {1.}, {.y = few});
      ps_contour(0, -1, n, cone(), {1.}, {.x = few});
      ps_contour(0, n, n, cone(), {1.}, {.x = not_finite});
    });
    EXPECT_EQ(count_of(text, "PL"), 0);
  });
  EXPECT_EQ(count_of(terminal.err, "ERROR"), 5);
}

}  // namespace
}  // namespace quillo
