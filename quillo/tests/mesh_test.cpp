#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "charts/hidden_lines.hpp"
#include "charts/mesh_rows.hpp"
#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"

namespace quillo {
namespace {

using std::numbers::pi;
using support::Box;
using support::count_of;
using support::drawn_by;
using support::ink_of;
using support::is_box;
using support::Picture;
using support::picture_of;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr support::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kLightGrey{204, 204, 204};

/// Frame 1: all axes from 0 to 10, the front face from (60, 50) to (160, 100) mm, 50 mm deep.
void box(Frame3dOptions options = {}) {
  options.xbl = 60.;
  options.ybl = options.ylen = options.zlen = 50.;
  options.xlen = 100.;
  ps_frame3d(1, 0., 10., 0., 10., 0., 10., options);
}

/// `z(x, y)` at the whole numbers from 0 to 10.
template <class Function>
std::vector<double> sampled(Function z) {
  std::vector<double> values;
  for (int y = 0; y <= 10; ++y) {
    for (int x = 0; x <= 10; ++x) values.push_back(z(x, y));
  }
  return values;
}

std::vector<double> flat(double height) {
  return std::vector(11 * 11, height);
}

/// Whether there is ink within 0.3 mm of the point.
bool line_at(const Picture& picture, double x, double y) {
  return picture.ink_within({x - 0.3, y - 0.3, x + 0.3, y + 0.3}).width() > 0;
}

TEST(Frame3d, WritesItsOutline) {
  EXPECT_THAT(drawn_by([] {
                ps_frame3d(
                    1, 0., 1., 0., 1., 0., 1.,
                    {.xbl = 105., .ybl = 30., .xlen = 150., .zlen = 100., .ylen = 70., .fill = 14});
              }),
              HasSubstr("/HX{1050. 300. M 1500. D 0. RL 700. D 0. X RL -500. 866.03 RL X neg 0. RL "
                        "0. X neg RL CL}BD "
                        "/RC1{newpath HX C newpath}BD NP HX 14 SC FI"));
}

TEST(Frame3d, ClipsToItsWholeBoxWhicheverWayItLeansAndWhateverFollows) {
  for (const double lean : {-1., 1.}) {
    const Picture picture = picture_of([&] {
      box({.ang = -lean * pi / 6, .clip = 1});
      ps_frame3d(2, 0., 1., 0., 1., 0., 1., {.ybl = 200.});
      ps_quad(1, {.xl = -100., .yb = -100., .w = 400., .fill = 1});
    });
    const auto inked = [&](double outwards, double y) {
      return picture.inked(110. + lean * outwards, y);
    };
    EXPECT_TRUE(inked(70., 100.));    // the side wall that the back face adds
    EXPECT_TRUE(inked(-45., 100.));   // the far top corner of the front face
    EXPECT_FALSE(inked(70., 60.));    // below the depth axis
    EXPECT_FALSE(inked(-45., 140.));  // above it
  }
}

TEST(Frame3d, Failures) {
  const auto terminal = support::capture([] {
    const std::string text = drawn_by([] {
      ps_frame3d(1, 0., 1., 2., 2., 0., 0., {.logz = true});
      ps_frame3d(2, 3., 3., 0., 1., 0., 1.);
      ps_frame3d(3, 0., 1., 0., 1., 0., 1., {.ang = NAN});
      ps_frame3d(4, 0., 1., 0., INFINITY, 0., 1.);
      ps_plot3d(1, 11, 11, flat(1.));
    });
    EXPECT_EQ(count_of(text, "HX") + count_of(text, "PL"), 0);
  });
  EXPECT_THAT(
      terminal.err,
      AllOf(HasSubstr("values in Z are equal!"), HasSubstr("values in Y are equal!"),
            HasSubstr("Non-positive Z value in log scale!"), HasSubstr("values in X are equal!")));
  EXPECT_EQ(count_of(terminal.out, "The entire plot of frame"), 4);
  EXPECT_FATAL(drawn_by([] { box({.cut = 1.}); }),
               "Argument cut = 1.!  It should be 0. <= cut < 1.");
}

TEST(Mesh, PeakStandsOverItsPlaceInEveryQuadrant) {
  const std::vector<double> z = sampled([](int x, int y) { return x == 2 && y == 3 ? 20. : 0.; });
  const struct {
    double degrees, tilt, across, deep;
  } views[] = {{30, 30, 0.2, 0.3}, {60, -30, 0.7, 0.2}, {180, 0, 0.8, 0.7}, {-60, 30, 0.3, 0.8}};
  for (const auto& view : views) {
    const Picture picture = picture_of([&] {
      box({.ang = view.degrees * pi / 180});
      ps_plot3d(1, 11, 11, z);
    });
    const double x = 60 + 100 * view.across - 50 * view.deep * std::sin(view.tilt * pi / 180);
    const double y = 150 + 50 * view.deep * std::cos(view.tilt * pi / 180);
    const Box tip = picture.ink_within({0, y - 2, 210, 297});
    EXPECT_NEAR((tip.left + tip.right) / 2, x, 0.4) << view.degrees;
    EXPECT_NEAR(tip.top, y, 0.4) << view.degrees;
  }
}

TEST(Mesh, RidgeHidesWhatLiesBehindIt) {
  // Rows stand 5 mm apart; the ridge in row 2 reaches up to 82.5 mm from x = 3 to 7.
  const std::vector<double> z =
      sampled([](int x, int y) { return y == 2 && std::abs(x - 5) <= 2 ? 4.5 : 0.; });
  const Picture picture = picture_of([&] {
    box({.ang = 0.});
    ps_plot3d(1, 11, 11, z);
  });
  for (int row = 0; row <= 10; ++row) {
    EXPECT_EQ(line_at(picture, 110., 50. + 5 * row), row < 2 || row > 6) << row;
    EXPECT_TRUE(line_at(picture, 65., 50. + 5 * row)) << row;
  }
}

TEST(Mesh, HorizonMovesWithTheRows) {
  for (const SurfaceSide side : {SurfaceSide::upper, SurfaceSide::lower}) {
    const double s = side == SurfaceSide::upper ? 1. : -1.;
    const std::array peak{0., 0., 5 * s, 0., NAN * s}, level{s, s, s, s, s};
    Horizon horizon(side, 5);
    EXPECT_THAT(horizon.add_row(peak, 0), ElementsAre(VisibleRun{0, 4}));
    EXPECT_THAT(horizon.add_row(level, 1), ElementsAre(VisibleRun{0, 3}, VisibleRun{4, 5}));
    EXPECT_THAT(horizon.add_row(level, -2), ElementsAre(VisibleRun{0, 1}, VisibleRun{2, 5}));
    EXPECT_THAT(horizon.add_row(level, 5), ElementsAre(VisibleRun{0, 5}));
  }
}

TEST(Mesh, LowerSideShowsBelowTheFrontRowWhichIsDrawnOnce) {
  // Rows stand 5 mm apart and rise 5 mm a unit; one row dips to 0 where the others stand at 5.
  const struct {
    int dip;
    double cut;
    Plot3dOptions options;
    std::array<double, 3> heights;
    std::array<support::Rgb, 3> colours;
  } cases[] = {
      {1, 0., {.cit = 2, .cib = 4, .lw = 1.}, {55, 75, 85}, {kBlue, kRed, kRed}},
      {1, 0., {.cib = 4, .lw = 1.}, {55, 75, 85}, {kBlue, kBlue, support::Rgb{}}},
      // Behind a cut the first row drawn, at 100 mm over its grey face, is the front one.
      {6, 0.5, {.cit = 2, .cib = 4, .lw = 1.}, {80, 100, 90}, {kBlue, kRed, kLightGrey}},
  };
  for (const auto& one : cases) {
    const std::vector<double> z = sampled([&](int, int y) { return y == one.dip ? 0. : 5.; });
    const Picture picture = picture_of([&] {
      box({.ang = 0., .cut = one.cut});
      ps_plot3d(1, 11, 11, z, one.options);
    });
    EXPECT_THAT((std::array{picture.at(110., one.heights[0]), picture.at(110., one.heights[1]),
                            picture.at(110., one.heights[2])}),
                testing::ElementsAreArray(one.colours))
        << one.dip;
  }
}

TEST(Mesh, CutDropsTheFrontRowsAndShowsItsFace) {
  const Picture picture = picture_of([] {
    box({.ang = 0., .cut = 0.5});
    ps_plot3d(1, 11, 11, flat(4.));
  });
  EXPECT_THAT(picture.ink_within({0, 0, 210, 297}), is_box({60, 75, 160, 120.2}, 0.3));
  EXPECT_EQ(picture.at(110., 85.), kLightGrey);
}

TEST(Mesh, MaskAndValuesThatAreNotFiniteLeaveGaps) {
  std::array<bool, 11 * 11> mask{};
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = i % 11 > 0;
  std::vector<double> z = flat(0.);
  z[5] = NAN;
  const auto terminal = support::capture([&] {
    const Picture picture = picture_of([&] {
      box();
      ps_plot3d(1, 11, 11, z, {.mask = mask});
    });
    EXPECT_FALSE(line_at(picture, 110., 50.));
    for (int row = 0; row <= 10; ++row) {
      const double left = 60. - 2.5 * row, y = 50. + 5 * row * std::cos(pi / 6);
      EXPECT_FALSE(line_at(picture, left + 5, y)) << row;
      EXPECT_TRUE(line_at(picture, left + 15, y)) << row;
    }
  });
  EXPECT_EQ(count_of(terminal.err, "ERROR"), 1);
}

TEST(Mesh, LogarithmicScaleAndBoxFromAnEarlierPage) {
  ps_init({.pform = "A4", .fileout = "pages", .pid = ""});
  ps_frame3d(1, 10., 0., 0., 1., 1., 100.,
             {.xbl = 60., .ybl = 50., .xlen = 100., .zlen = 50., .ylen = 50., .logz = true});
  ps_init({.pform = "A4"});
  ps_plot3d(1, 11, 11, flat(10.));
  ps_exit();
  EXPECT_THAT(support::ink_boxes("pages.ps").at(1),
              is_box({35, 74.8, 160, 75.2 + 50 * std::cos(pi / 6)}));
}

TEST(Mesh, StridesThinTheGrid) {
  std::string text;
  const auto terminal = support::capture([&] {
    text = drawn_by([] {
      box();
      ps_plot3d(1, 1000, 10, std::vector(10000, 1.), {.px = 100});
    });
  });
  EXPECT_THAT(
      terminal.out,
      HasSubstr(
          "\n PS_PLOT3D:  Number of data points:  nx = 1000, ny = 10,  stride:  sx = 10, sy = 1\n"
          " PS_PLOT3D:  Number of plot points:  px = 100, py = 10\n"));
  EXPECT_EQ(count_of(text, " 1 PL"), 10);  // A level row needs its ends only.

  const MeshRows single({4, 128}, {10, 1}, 0, 0.9);
  EXPECT_THAT((std::array{single.first_slot(), single.last_slot(), single.slots()}),
              ElementsAre(5, 5, 10));
  EXPECT_EQ(single.grid_index(5, 1), 21U);

  // Stride 9 keeps 8 of 70 rows and leaves 6 over, of which 2 lie in front.
  const ThinnedAxis deep(70, 8), across(3, 3);
  EXPECT_EQ(MeshRows(across, deep, 0, 0.).grid_index(0, 0), 2U * 3);
  EXPECT_EQ(MeshRows(deep, across, 3, 0.).grid_index(0, 2), 2U * 70 + 65);
}

TEST(Mesh, Failures) {
  EXPECT_FATAL(ps_plot3d(1, 11, 11, flat(0.)), "Call of PS_INIT is missing!");
  EXPECT_FATAL(drawn_by([] { ps_plot3d(2, 11, 11, flat(0.)); }),
               "A 3d-frame #2 has not yet been set up!");
  EXPECT_FATAL(drawn_by([] { ps_plot3d(0, 11, 11, flat(0.), {.cut = -1.}); }),
               "Argument cut = -1.!");
  const auto terminal = support::capture([] {
    const std::array mask{true, true};
    const std::string text = drawn_by([&] {
      ps_plot3d(0, 11, 12, flat(0.));
      ps_plot3d(0, 65536, 65536, flat(0.));
      ps_plot3d(0, -1, -1, flat(0.));
      ps_plot3d(0, 11, 11, flat(0.), {.mask = mask});
    });
    EXPECT_EQ(count_of(text, "PL"), 0);
  });
  EXPECT_EQ(count_of(terminal.err, "Skipped."), 4);
}

}  // namespace
}  // namespace quillo
