/*
 * Draws 3D frames and mesh surfaces through the public calls, then checks the result by the
 * PostScript text, by colours and ink on the rendered page, or by the strokes and fills that
 * Ghostscript reports. Most tests share one box and an 11 by 11 grid, so expected positions in
 * millimetres follow from simple arithmetic. Randomised tests work out from the heights and the
 * mask which lines must show, and compare that with the logged painting order. A few tests call
 * the row and horizon classes directly, without a drawing.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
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
  // These five fields are overwritten whatever the caller passed; the others, such as `ang`, `cut`
  // and `clip`, go through. One unit is then 10 mm across, and 5 mm both in height and in depth.
  // With `ang` = 0 the point x = 2, y = 3, z = 4 stands at 60 + 20 = 80 mm and 50 + 15 + 20 = 85
  // mm.
  options.xbl = 60.;
  options.ybl = options.ylen = options.zlen = 50.;
  options.xlen = 100.;
  ps_frame3d(1, 0., 10., 0., 10., 0., 10., options);
}

/// `z(x, y)` at the whole numbers from 0 to 10.
template <class Function>
std::vector<double> sampled(Function z) {
  std::vector<double> values;
  // x runs fastest, so the value for (x, y) lands at index 11 y + x: the point (2, 3) is element
  // 35. The masks below use the same order.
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
  // The window is 0.6 mm wide, well under the 5 mm between rows, so a neighbouring row cannot
  // answer for the one asked about.
  return picture.ink_within({x - 0.3, y - 0.3, x + 0.3, y + 0.3}).width() > 0;
}

TEST(Frame3d, WritesItsOutline) {
  // Lengths are written in tenths of a millimetre: `xlen` = 150 becomes 1500. The depth of 100 mm
  // leans to the left by 30 degrees, which gives -100 sin 30° = -50 mm and 100 cos 30° = 86.603
  // mm, hence -500 and 866.03.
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
      // A second frame comes between the clipping frame and the fill, so the clip has to belong to
      // frame 1 and not to the frame set up last.
      ps_frame3d(2, 0., 1., 0., 1., 0., 1., {.ybl = 200.});
      // The square of 400 mm reaches beyond the box on every side, so the edge of the ink is the
      // edge of the clip.
      ps_quad(1, {.xl = -100., .yb = -100., .w = 400., .fill = 1});
    });
    // Mirrors the probe about x = 110, the middle of the front face, so that one set of points
    // serves both leans. `outwards` = 70 is x = 180 when the box leans right; there the wall spans
    // about 84.6 to 134.6 mm, which holds 100 but not 60.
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
      // This frame breaks several rules at once, equal Y, equal Z and a logarithm of zero, and
      // each must be reported rather than just the first.
      ps_frame3d(1, 0., 1., 2., 2., 0., 0., {.logz = true});
      ps_frame3d(2, 3., 3., 0., 1., 0., 1.);
      ps_frame3d(3, 0., 1., 0., 1., 0., 1., {.ang = NAN});
      ps_frame3d(4, 0., 1., 0., INFINITY, 0., 1.);
      ps_plot3d(1, 11, 11, flat(1.));
    });
    // Neither the refused frames nor the plot into the first of them may leave an outline or a
    // profile in the document.
    EXPECT_EQ(count_of(text, "HX") + count_of(text, "PL"), 0);
  });
  EXPECT_THAT(
      terminal.err,
      AllOf(HasSubstr("values in Z are equal!"), HasSubstr("values in Y are equal!"),
            HasSubstr("Non-positive Z value in log scale!"), HasSubstr("values in X are equal!")));
  EXPECT_EQ(count_of(terminal.out, "The entire plot of frame"), 4);
  // The upper bound itself is refused: a cut of 1 stops the program, unlike the bad axes above,
  // which only cost the frame.
  EXPECT_FATAL(drawn_by([] { box({.cut = 1.}); }),
               "Argument cut = 1.!  It should be 0. <= cut < 1.");
}

TEST(Mesh, PeakStandsOverItsPlaceInEveryQuadrant) {
  // The peak is twice the axis range, so its tip stands 100 mm above the floor, at 150 mm plus the
  // rise of its row, clear of the box and of the rest of the surface.
  const std::vector<double> z = sampled([](int x, int y) { return x == 2 && y == 3 ? 20. : 0.; });
  const struct {
    double degrees, tilt, across, deep;
  } views[] = {{30, 30, 0.2, 0.3}, {60, -30, 0.7, 0.2}, {180, 0, 0.8, 0.7}, {-60, 30, 0.3, 0.8}};
  // `tilt` is what is left of the view angle within its quadrant, and `across` and `deep` are the
  // peak's place as fractions of the turned box. At 60 degrees the old y runs backwards across, 1
  // - 0.3 = 0.7, and the old x becomes the depth, 0.2. The tip is then expected at x = 60 + 70 + 5
  // = 135 mm.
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
    // Row 2 has its own line up at 82.5 mm here, and rows 3 to 6, at 65 to 80 mm, lie behind the
    // ridge. Row 7, at 85 mm, is the first to clear it.
    EXPECT_EQ(line_at(picture, 110., 50. + 5 * row), row < 2 || row > 6) << row;
    // At 65 mm, half a grid step from the left edge, the surface is level in all rows, so nothing
    // is hidden.
    EXPECT_TRUE(line_at(picture, 65., 50. + 5 * row)) << row;
  }
}

TEST(Mesh, HorizonMovesWithTheRows) {
  for (const SurfaceSide side : {SurfaceSide::upper, SurfaceSide::lower}) {
    // The lower side is the mirror image of the upper one: with all heights negated the same runs
    // must come out.
    const double s = side == SurfaceSide::upper ? 1. : -1.;
    const std::array peak{0., 0., 5 * s, 0., NAN * s}, level{s, s, s, s, s};
    Horizon horizon(side, 5);
    // Runs are half open, and the point that is not a number ends the run before it.
    EXPECT_THAT(horizon.add_row(peak, 0), ElementsAre(VisibleRun{0, 4}));
    // The second argument moves the horizon relative to the row before. Shifted by 1, the peak of
    // point 2 stands over point 3, which alone is hidden; point 4 meets a height of 0, and point 0
    // meets nothing yet.
    EXPECT_THAT(horizon.add_row(level, 1), ElementsAre(VisibleRun{0, 3}, VisibleRun{4, 5}));
    // The peak goes back by 2, from point 3 to point 1. Points 0 and 2 meet the equal height of
    // the previous row and still count as visible.
    EXPECT_THAT(horizon.add_row(level, -2), ElementsAre(VisibleRun{0, 1}, VisibleRun{2, 5}));
    // A shift by the full width moves the whole horizon out, so nothing hides the row.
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
    // For the first two cases the front row stands at 50 + 25 = 75 mm, the dip in row 1 at 55 and
    // row 2 at 85. With the cut of 0.5 the front is row 5 at 50 + 25 + 25 = 100 mm, and the dip in
    // row 6 at 80 lies in front of the face, which starts at 75.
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

/// A point of the page in millimetres.
struct Spot {
  double x, y;
};

/// One stroke or fill of a document as Ghostscript paints it, in the order of painting.
struct Paint {
  bool fill;
  support::Rgb color;
  std::vector<std::vector<Spot>> pieces;  ///< Each from a move, through its lines.

  /// Whether the stroke's centre line passes within `reach` millimetres of `spot`.
  bool passes(Spot spot, double reach = 0.05) const {
    for (const std::vector<Spot>& piece : pieces) {
      for (std::size_t i = 0; i < piece.size(); ++i) {
        // The last point is paired with itself, so its length is zero and a piece of a single
        // point is still tested.
        const Spot a = piece[i], b = piece[std::min(i + 1, piece.size() - 1)];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0 ? std::clamp(((spot.x - a.x) * dx + (spot.y - a.y) * dy) / length2, 0., 1.)
                        : 0.;
        if (std::hypot(a.x + t * dx - spot.x, a.y + t * dy - spot.y) <= reach) return true;
      }
    }
    return false;
  }

  /// Whether the filled area holds `spot`, by the even-odd rule.
  bool holds(Spot spot) const {
    bool inside = false;
    for (const std::vector<Spot>& piece : pieces) {
      // Starting with `j` at the last point closes each piece implicitly, as a fill does.
      for (std::size_t i = 0, j = piece.size() - 1; i < piece.size(); j = i++) {
        const Spot a = piece[i], b = piece[j];
        // Counting an end as above only when strictly higher makes a shared corner count once and
        // leaves out level edges, so the division below is never by zero.
        if ((a.y > spot.y) != (b.y > spot.y) &&
            spot.x < a.x + (spot.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
          inside = !inside;
        }
      }
    }
    return inside;
  }
};

/// Every stroke and fill of `file`, logged by Ghostscript itself.
std::vector<Paint> paints_of(const std::string& file) {
  // Defined ahead of the drawing, these procedures are found before the operators of the same
  // names, log the path and then call the real operator. Each line holds the kind, the colour from
  // 0 to 255 and the points in millimetres of the default page space, so scaling and rotation in
  // the drawing are already undone. Curves and closings are left out of the log.
  support::write_file("paint_log.ps", R"(
/mm {72 div 25.4 mul} def
/spot {transform matrix defaultmatrix itransform exch mm =only ( ) print mm =only ( ) print} def
/log {
  print currentrgbcolor 3 array astore {255 mul round cvi =only ( ) print} forall
  {(M ) print spot} {(L ) print spot} {6 {pop} repeat} {} pathforall (\n) print
} def
/stroke {(S ) log systemdict /stroke get exec} def
/fill {(F ) log systemdict /fill get exec} def
)");
  const support::CommandResult result = support::run_command(
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage paint_log.ps " + file);
  EXPECT_TRUE(result.succeeded) << result.output;
  std::vector<Paint> paints;
  for (const std::string& line : support::lines_of(result.output)) {
    std::istringstream words(line);
    std::string kind, mark;
    int r = 0, g = 0, b = 0;
    // Other output of the interpreter does not parse as a kind and three numbers and is passed
    // over.
    if (!(words >> kind >> r >> g >> b) || (kind != "S" && kind != "F")) continue;
    Paint& paint = paints.emplace_back(
        Paint{kind == "F", {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}, {}});
    for (Spot spot{}; words >> mark >> spot.x >> spot.y;) {
      if (mark == "M" || paint.pieces.empty()) paint.pieces.emplace_back();
      paint.pieces.back().push_back(spot);
    }
  }
  return paints;
}

TEST(Mesh, TheFirstProfileAtEachPlaceIsDrawnOnceInTheUpperColourWithItsFace) {
  // Seen straight from the front, point i of row k stands at x = 60 + 10 i and y = 50 + 5 (k + z)
  // in millimetres, and no row shifts against another. Masks of every kind leave the first profile
  // drawn at a place in any row behind the cut.
  std::mt19937 random(17);
  // Rows are one unit apart and heights span two, so a row can dip below the one in front of it
  // but not below the one two in front, if both are drawn.
  std::uniform_real_distribution<double> height(0., 2.);
  const auto chance = [&](double p) {
    return std::uniform_real_distribution<double>()(random) < p;
  };
  for (int trial = 0; trial < 60; ++trial) {
    const double cut = std::array{0., 0.3, 0.5}[trial % 3];
    // The first row left by the cut, rounded to the nearest: 0, 3 or 5.
    const int start = static_cast<int>(std::floor(10 * cut + 0.5));
    std::vector<double> z(11 * 11);
    for (double& value : z) value = height(random);
    std::array<bool, 11 * 11> mask{};
    mask.fill(true);
    // Three cuts times four kinds of mask make 12 combinations, so 60 trials give five of each.
    const int kind = trial / 3 % 4;
    const int gap_begin = static_cast<int>(random() % 11), gap_end = gap_begin + 1 + random() % 5;
    for (int k = start; k < 11; ++k) {
      for (int i = 0; i < 11; ++i) {
        const bool front = k == start, in_gap = i >= gap_begin && i < gap_end;
        // In turn: the whole front row, a gap in the front row, scattered points, and a gap
        // through the first three rows with scattered points besides.
        const bool hidden = kind == 0   ? front
                            : kind == 1 ? front && in_gap
                            : kind == 2 ? chance(0.3)
                                        : (k < start + 3 && in_gap) || chance(0.15);
        mask[k * 11 + i] = !hidden;
      }
    }
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", kind " << kind << ", cut " << cut);
    // The drawing has to be finished before `paints_of` below, which reads the file it leaves.
    drawn_by([&] {
      box({.ang = 0., .cut = cut});
      ps_plot3d(1, 11, 11, z, {.cit = 2, .cib = 4, .lw = 0.5, .mask = mask});
    });
    const std::vector<Paint> paints = paints_of(support::drawing_file);
    // Later paint covers earlier, so the last coloured stroke through a point is the one that is
    // seen. Black strokes are skipped.
    const auto last_line_at = [&](Spot spot) {
      std::optional<support::Rgb> color;
      for (const Paint& paint : paints) {
        if (!paint.fill && paint.color != support::Rgb{0, 0, 0} && paint.passes(spot))
          color = paint.color;
      }
      return color;
    };
    const auto faced = [&](Spot spot) {
      return std::ranges::any_of(paints, [&](const Paint& paint) {
        return paint.fill && paint.color == kLightGrey && paint.holds(spot);
      });
    };
    const auto spot = [&](int k, double i) {
      // A half `i` gives the middle of a segment by linear interpolation. With heights 1 and 2 at
      // points 2 and 3 of row 3, `spot(3, 2.5)` is x = 85, y = 50 + 5 (3 + 1.5) = 72.5.
      const double lower = z[k * 11 + static_cast<int>(i)],
                   upper = z[k * 11 + static_cast<int>(std::ceil(i))];
      return Spot{60 + 10 * i, 50 + 5 * (k + lower + (i - std::floor(i)) * (upper - lower))};
    };

    // The row that first reaches each place.
    std::array<int, 11> first{};
    for (int i = 0; i < 11; ++i) {
      first[i] = -1;
      // Going from back to front lets the frontmost unmasked row write last; -1 remains where the
      // mask hides the whole column.
      for (int k = 11 - 1; k >= start; --k) {
        if (mask[k * 11 + i]) first[i] = k;
      }
    }
    // Elsewhere the lower side still shows below the rows in front. Its line may end at a first
    // point, as lines that meet do.
    std::array<double, 11> lowest{};
    lowest.fill(INFINITY);
    std::array<bool, 11> lower_line_ends{};
    for (int k = start; k < 11; ++k) {
      std::array<bool, 11> shows{};
      for (int i = 0; i < 11; ++i) {
        const double h = k + z[k * 11 + i];
        // `lowest` is the running minimum over the rows in front, in row units. With 1.8 in row 0
        // and 0.3 in row 1 the second stands at 1.3 and shows its lower side. Masked points
        // neither show nor lower the minimum.
        shows[i] = mask[k * 11 + i] && h <= lowest[i];
        if (shows[i]) lowest[i] = h;
      }
      for (int i = 1; i < 11; ++i) {
        // A segment whose two ends are both first in this row is the front profile, which must be
        // red and is checked further down.
        if (!shows[i - 1] || !shows[i] || (first[i - 1] == k && first[i] == k)) continue;
        lower_line_ends[i - 1] = lower_line_ends[i - 1] || first[i - 1] == k;
        lower_line_ends[i] = lower_line_ends[i] || first[i] == k;
        const Spot middle = spot(k, i - 0.5);
        EXPECT_TRUE(std::ranges::any_of(paints,
                                        [&](const Paint& paint) {
                                          return !paint.fill && paint.color == kBlue &&
                                                 paint.passes(middle);
                                        }))
            << "row " << k << " between points " << i - 1 << " and " << i;
      }
    }
    for (int i = 0; i < 11; ++i) {
      if (first[i] < 0) continue;
      // Where a blue line ends on a first point, either colour may have been painted last, so only
      // the other points are held to red.
      if (!lower_line_ends[i]) {
        EXPECT_EQ(last_line_at(spot(first[i], i)), kRed) << "at point " << i;
      }
      // Between points whose first rows differ, no single profile spans the gap, so there is no
      // middle to test.
      if (i == 0 || first[i - 1] != first[i]) continue;
      const Spot middle = spot(first[i], i - 0.5);
      EXPECT_EQ(last_line_at(middle), kRed) << "between points " << i - 1 << " and " << i;
      // Halfway down to the floor at the row's depth.
      const Spot face{middle.x, (middle.y + 50 + 5 * first[i]) / 2};
      if (cut > 0) {
        EXPECT_TRUE(faced(face)) << "below points " << i - 1 << " and " << i;
      }
    }
  }
}

TEST(Mesh, ALevelSurfaceShowsNoLowerSideFromAnyView) {
  // Each row lies above those in front of it, so the lower side shows nowhere, not even where a
  // row reaches past the ends of those in front.
  std::mt19937 random(5);
  for (const double degrees : {-60., -30., 0., 30., 45., 60., 120., 210., 300.}) {
    // One mask serves both cuts of a view, so they differ in the cut alone.
    std::array<bool, 11 * 11> mask{};
    for (bool& m : mask) m = random() % 4 != 0;
    for (const double cut : {0., 0.4}) {
      drawn_by([&] {
        box({.ang = degrees * pi / 180, .cut = cut});
        ps_plot3d(1, 11, 11, flat(3.), {.cit = 2, .cib = 4, .lw = 0.5, .mask = mask});
      });
      EXPECT_TRUE(support::runs_cleanly(support::drawing_file));
      const std::vector<Paint> paints = paints_of(support::drawing_file);
      // Without this check an empty drawing would pass the test for blue below.
      EXPECT_TRUE(std::ranges::any_of(paints, [](const Paint& paint) {
        return paint.color == kRed;
      })) << degrees;
      EXPECT_FALSE(
          std::ranges::any_of(paints, [](const Paint& paint) { return paint.color == kBlue; }))
          << degrees << " degrees, cut " << cut;
    }
  }
}

TEST(Mesh, CutDropsTheFrontRowsAndShowsItsFace) {
  const Picture picture = picture_of([] {
    box({.ang = 0., .cut = 0.5});
    ps_plot3d(1, 11, 11, flat(4.));
  });
  // The bottom is the floor at the cut, 50 + 25 = 75 mm, and the top is the last row, 50 + 50 + 20
  // = 120 mm, plus half a line width.
  EXPECT_THAT(picture.ink_within({0, 0, 210, 297}), is_box({60, 75, 160, 120.2}, 0.3));
  EXPECT_EQ(picture.at(110., 85.), kLightGrey);
}

TEST(Mesh, MaskAndValuesThatAreNotFiniteLeaveGaps) {
  std::array<bool, 11 * 11> mask{};
  // Hides the first point of every row.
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
      // The default view leans 30 degrees to the left, so each row moves by 5 sin 30° = 2.5 mm.
      // The probe 5 mm from the left end falls in the masked first step, the one at 15 mm in the
      // second, which must be drawn.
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
  // Starts the second page. The frame was set up on the first and must still serve the mesh here.
  ps_init({.pform = "A4"});
  ps_plot3d(1, 11, 11, flat(10.));
  ps_exit();
  // On a logarithmic axis from 1 to 100 the value 10 lies halfway, at 50 + 25 = 75 mm. The back
  // row ends 25 mm further left, at 35 mm.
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

  // A single row kept out of ten stands in the middle, at slot 5, and even a cut of 0.9 leaves it.
  // Its point 1 is element 5 · 4 + 1 = 21 of a grid four points wide.
  const MeshRows single({4, 128}, {10, 1}, 0, 0.9);
  EXPECT_THAT((std::array{single.first_slot(), single.last_slot(), single.slots()}),
              ElementsAre(5, 5, 10));
  EXPECT_EQ(single.grid_index(5, 1), 21U);

  // Stride 9 keeps 8 of 70 rows and leaves 6 over, of which 2 lie in front.
  const ThinnedAxis deep(70, 8), across(3, 3);
  EXPECT_EQ(MeshRows(across, deep, 0, 0.).grid_index(0, 0), 2U * 3);
  // Seen from quadrant 3 the depth runs against x, so row 0 is the last x kept, 2 + 7 · 9 = 65,
  // and the place across is y = 2.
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
      // The grid asks for 132 values and gets 121.
      ps_plot3d(0, 11, 12, flat(0.));
      // The product is 2^32, which becomes 0 in 32 bits, and -1 times -1 is 1: the sizes have to
      // be checked without trusting a plain product.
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
