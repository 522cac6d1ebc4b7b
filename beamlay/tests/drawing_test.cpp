#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "beamlay/beamlay.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"
#include "support/layout.hpp"
#include "support/start.hpp"

namespace beamlay {
namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kWhite{};

/// A frame without axes in which layout and sheet have the same coordinates.
void trace_on_sheet(const std::string& layout) {
  start_with_drawing();
  bl_set({.lambda = 0.1});  // So that beams of millimetres diverge within the sheet.
  bl_frame(0, 0, 200, 200, {.xbl = 0, .ybl = 0, .ax = ""});
  read_layout(layout);
  bl_trace();
}

Picture finished_page(int pixels_per_mm = 10) {
  bl_exit();
  EXPECT_TRUE(runs_cleanly("page.ps"));
  return Picture("page.ps", pixels_per_mm);
}

double height_at(const Picture& page, double x) {
  return page.ink_within({x, 0, x + 0.1, 200}).height();
}

/// A beam that keeps half of its power at x = 60 and a tenth of that at x = 120.
constexpr const char* kFadingBeam =
    "b 10, 100, 5\n"
    "c t, 60, 100, 20, t=0.5\n"
    "c t, 120, 100, 20, t=0.1\n"
    "c d, 180, 100, 20";

TEST(Contour, IsAsWideAsTheGaussianBeamAndEndsOnItsSurfaces) {
  // The waist of 1 mm lies at x = 80, and z0 = pi / 0.1.
  trace_on_sheet("b 20, 100, 1, z=60\nc d, 150, 100, 18, ag=180, rc=-20");
  bl_beam({.bw = 3., .fill = 2});
  const Picture page = finished_page();
  for (const double x : {20.2, 50., 70., 80., 95., 112., 140.}) {
    const double w = std::hypot(1., (x - 80) / (std::numbers::pi / 0.1));
    EXPECT_NEAR(height_at(page, x), 6 * w, 0.25) << x;
  }
  EXPECT_NEAR(page.ink_within({0, 0, 200, 200}).left, 20, 0.11);
  // The dump bulges towards the beam: 6 mm off the axis it lies 20 - sqrt(20² - 6²) further back.
  EXPECT_NEAR(page.ink_within({0, 100, 200, 100.1}).right, 150, 0.15);
  EXPECT_NEAR(page.ink_within({0, 106, 200, 106.1}).right, 150.92, 0.15);
}

TEST(Contour, FollowsATiltedMirrorAndIsOutlinedOnRequest) {
  trace_on_sheet("b 20, 50, 8\nc r, 100, 50, 30, ag=-45");  // On to the frame's edge.
  bl_beam({.bw = 1., .lc = 4, .lw = 0.6, .fill = 2});
  const Picture page = finished_page();
  EXPECT_EQ(page.at(105, 56), kRed);
  EXPECT_EQ(page.at(105, 54), kWhite);  // Behind the mirror.
  EXPECT_EQ(page.at(50, 58), kBlue);
  EXPECT_EQ(page.at(108, 199), kBlue);
  EXPECT_EQ(page.at(100, 199), kRed);
}

TEST(Contour, ChangesWhereAThinSurfaceChangesTheBeam) {
  // The grating turns the beam by 30 degrees. Before it, the beam must keep its own direction.
  trace_on_sheet("b 20, 100, 4\nc n, 50, 100, 20\nc t+1, 100, 100, 20, gf=5, t+1=1");
  bl_beam({.bw = 1., .fill = 2});
  const Picture page = finished_page();
  EXPECT_NEAR(height_at(page, 30), 8, 0.2);
  EXPECT_NEAR(page.ink_within({90, 0, 91, 200}).top, 104, 0.2);
  EXPECT_EQ(page.at(160, 100 + 60 * std::tan(std::numbers::pi / 6)), kRed);
  const std::string document = read_file("page.ps");
  EXPECT_EQ(count_of(document.substr(document.find("%%Page:")), "FI"), 2)
      << "the first two segments make one contour";
}

TEST(Contour, IsBentByAThermalLensOnlyBehindTheGlass) {
  // The glass absorbs P = 1 - exp(-0.2) of a beam of w = 5: a lens of f = w² / (2 tlc P) = 46.
  start_with_drawing();
  bl_set({.abs = {0.01}, .tlc = {1.5}, .tlt = 2});
  bl_frame(0, 0, 200, 200, {.xbl = 0, .ybl = 0, .ax = ""});
  read_layout("b 10, 100, 5\nd t, 30, 100, 20, icc=0\n+ t, dx=20\nc d, 180, 100, 30");
  bl_trace();
  bl_beam({.bw = 1., .fill = 2});
  const Picture page = finished_page();
  const double f = 25 / (3 * (1 - std::exp(-0.2)));
  for (const double x : {20., 32., 40., 48., 60., 80., 150.}) {
    const double w = 5 * std::abs(1 - std::max(x - 50, 0.) / f);
    EXPECT_NEAR(height_at(page, x), 2 * w, 0.25) << x;
  }
}

TEST(Contour, EndsOnMirrorsWithRadiiOfKilometres) {
  for (const std::string mirror : {"ag=190, rc=-9000", "ag=-23, rc=-2245", "ag=37, rc=8765"}) {
    SCOPED_TRACE(mirror);
    bl_init({.pform = "A4", .pid = "", .units = "m", .psout = "page", .prt = "we"});
    bl_frame(0, 0, 0.2, 0.2, {.xbl = 0, .ybl = 0, .ax = ""});
    read_layout("b 0.01, 0.1, 0.003\nc d, 0.15, 0.1, 0.03, " + mirror);
    bl_trace();
    bl_beam({.bw = 1., .fill = 2});
    const Picture page = finished_page();
    EXPECT_NEAR(page.ink_within({0, 100, 200, 100.1}).right, 150, 0.2);
    EXPECT_NEAR(page.ink_within({140, 0, 141, 200}).top, 103, 0.15);
  }
}

TEST(Contour, EndsOnTheDrawnSurfaceWhenBothAreEnlarged) {
  struct Case {
    double scale;
    double rc;  ///< Of a mirror of 12.7 half aperture at (100, 100), which faces the beam.
  };
  // Arcs, and, where their centres lie too far off for an interpreter, polygons.
  for (const Case c :
       {Case{1., 40.}, Case{50., 150.}, Case{50., -2040.}, Case{200., 1e4}, Case{500., -3e5}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", rc " << c.rc);
    start_with_drawing();
    // The window holds the apex at 5 mm from its bottom edge and a 200 mm wide strip above it.
    bl_frame(100 - 100 / c.scale, 100 - 5 / c.scale, 100 + 100 / c.scale, 100 + 270 / c.scale,
             {.xbl = 0, .ybl = 0, .scale = c.scale, .ax = ""});
    read_layout("b 10, 100, 10\nc d, 100, 100, 12.7, ag=180, rc=" + std::to_string(c.rc));
    bl_trace();
    bl_beam({.bw = 1., .fill = 2});
    bl_surf({.lw = 0.4});
    const Picture page = finished_page();
    for (int k = 0; k <= 3; ++k) {
      // The sagitta at h from the apex, towards the beam where the mirror is concave.
      const double h = k * std::min(9., 260 / c.scale) / 3;
      const double y = 5 + h * c.scale;
      const double r = std::abs(c.rc);
      const double x = 100 + std::copysign(h * h / (r + std::sqrt(r * r - h * h)), -c.rc) * c.scale;
      EXPECT_EQ(page.at(x - 0.35, y), kRed) << y;
      EXPECT_EQ(page.at(x, y), kBlack) << y;
      EXPECT_EQ(page.at(x + 0.35, y), kWhite) << y;
    }
  }
}

TEST(Contour, ThatMissesASurfaceIsReportedAndLeftOut) {
  trace_on_sheet("b 20, 100, 5\nc r, 60, 100, 20, ag=-45\nc d, 60, 150, 2, ag=90, rc=3 # bead");
  EXPECT_THAT(capture([] { bl_beam({.bw = 1., .fill = 2}); }).err,
              HasSubstr("No intersection between contour of ray 2 and surface 2 (\"# bead\") !"));
  const Picture page = finished_page();
  EXPECT_EQ(page.at(40, 100), kRed);
  EXPECT_EQ(page.at(60, 130), kWhite);
}

TEST(Contour, OfTenThousandSegmentsStillOpens) {
  start_with_drawing();
  bl_set({.mnrp = 6000});
  bl_frame(0, 0, 200, 200, {.xbl = 0, .ybl = 0, .ax = ""});
  read_layout("b 100, 100, 2\nc r, 160, 100, 20, rc=-500\nc r, 40, 100, 20, 180, rc=-500");
  capture([] { bl_trace(); });  // It warns when a mirror has used up its reflections.
  bl_beam({.bw = 3., .lc = 1, .fill = 2});
  bl_exit();
  EXPECT_TRUE(runs_cleanly("page.ps"));
  EXPECT_GE(count_of(read_file("page.ps"), "FI"), 10'000);
}

TEST(Beam, TakesItsColoursFromItsPower) {
  struct Case {
    BlBeamOptions options;
    std::array<Rgb, 3> colors;
  };
  const Rgb half_red{255, 128, 128};
  const Case cases[] = {
      {{.bw = 1., .fill = 2, .pstep = {0.6, 0.1}, .cstep = {3, 4}}, {kRed, kGreen, kBlue}},
      {{.bw = 1., .fill = 2, .pstep = {0.6, 0.1}}, {kRed, half_red, kWhite}},
      {{.bw = 1., .fill = 2, .pstep = {0.6, 0.1}, .cstep = {6}}, {kRed, {255, 0, 128}, kMagenta}},
      {{.bw = 1., .fill = 2, .pmin = 0.1}, {kRed, kRed, kWhite}},
      {{.bw = 1., .fill = 2, .frs = 2, .lrs = 1000}, {kWhite, kRed, kRed}},
      {{.bw = 1., .fill = 2, .frs = -5, .lrs = 1}, {kRed, kWhite, kWhite}},
      {{.bw = 0.01, .lw = 1., .pstep = {0.6, 0.1}, .cstep = {3, -1}}, {kBlack, kGreen, kWhite}},
      {{.lp = 0, .lw = 1., .fill = 4, .pstep = {0.1}, .cstep = {3}}, {kBlue, kBlue, kGreen}},
      {{.lc = -1}, {kWhite, kWhite, kWhite}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    trace_on_sheet(kFadingBeam);
    bl_beam(c.options);
    const Picture page = finished_page(3);
    for (int k = 0; k < 3; ++k) {
      const Rgb seen = page.at(45 + 55 * k, 100.1);
      const Rgb wanted = c.colors.at(k);
      EXPECT_LE(
          std::abs(seen.r - wanted.r) + std::abs(seen.g - wanted.g) + std::abs(seen.b - wanted.b),
          2)
          << "segment " << k + 1 << ": " << seen;
    }
  }
}

TEST(Beam, RefusesWhatDoesNotFit) {
  trace_on_sheet(kFadingBeam);
  const std::pair<BlBeamOptions, const char*> cases[] = {
      {{.frm = 2}, "A frame '2' has not been set up yet!  Plot skipped."},
      {{.pstep = {3, 2, 1}, .cstep = {2, 3}}, "power steps larger than number of color steps!"},
      {{.pstep = {1}, .cstep = {2, 3}}, "color steps larger than number of power steps!"},
  };
  for (const auto& refused : cases) {
    EXPECT_THAT(capture([&] { bl_beam(refused.first); }).err, HasSubstr(refused.second));
  }
  bl_beam({.cstep = {2, 3}, .frs = 2'000'000'000, .cls = 2});
  bl_surf({.frm = 9});
  finished_page(1);
}

TEST(Axis, MarksEachWaistAndNumbersTheSegments) {
  trace_on_sheet("b 20, 100, 2, zt=30, zs=90\nc d, 180, 100, 20");
  bl_beam({.rnci = 4});
  const Picture page = finished_page();
  // A marker is 4 waist radii long and points along the beam.
  EXPECT_EQ(page.at(52, 97), kGreen);
  EXPECT_EQ(page.at(52, 103), kWhite);
  EXPECT_EQ(page.at(112, 103), kMagenta);
  EXPECT_NEAR(page.ink_within({40, 80, 70, 99.5}).right, 57.5, 0.2);
  // The number stands a fifth of the length beyond the middle, one font size to the right.
  const Box number = page.ink_within({120, 80, 170, 99.5});
  EXPECT_NEAR((number.left + number.right) / 2, 132, 0.6);
  EXPECT_NEAR((number.bottom + number.top) / 2, 97, 0.3);
}

TEST(Drawing, GoesIntoEachFrameThatHoldsIt) {
  start_with_drawing();
  bl_frame(0, -20, 100, 20, {.xbl = 0, .ybl = 0, .ax = ""});
  bl_frame(100, -20, 0, 20, {.xbl = 0, .ybl = 100, .scale = 2, .ax = ""});
  read_layout("b 10, 0, 2\nc d, 60, 0, 10, sc=4");
  bl_trace();
  bl_beam({.bw = 1., .fill = 2});
  bl_beam({.planes = "t"});
  bl_surf({.lw = 1., .frm = 2});
  const Picture page = finished_page();
  EXPECT_EQ(page.at(40, 21), kRed);
  EXPECT_EQ(page.at(60, 28), kWhite);
  EXPECT_EQ(page.at(120, 143), kRed);
  EXPECT_EQ(page.at(80, 158), kBlue);
  EXPECT_EQ(page.at(176, 134), kGreen);  // The marker is mirrored with the axis.
  EXPECT_EQ(page.at(176, 146), kWhite);
}

TEST(Drawing, HasNoGapWhereTheEdgeOfAnotherFrameCrossesTheBeam) {
  start_with_drawing();
  bl_frame(0, -20, 100, 20, {.xbl = 0, .ybl = 0, .ax = ""});
  bl_frame(60, -10, 200, 90, {.xbl = 0, .ybl = 100, .ax = ""});
  read_layout("b 5, 0, 2\nc t, 30, 0, 9\nc t, 80, 0, 9\nc d, 150, 0, 9");
  bl_trace();
  bl_beam({.bw = 1., .fill = 2});
  const Picture page = finished_page(3);
  for (const double x : {20., 45., 70., 85.}) {
    EXPECT_EQ(page.at(x, 20), kRed) << x;
    EXPECT_EQ(page.at(x, 110), kRed) << x;
  }
}

TEST(Drawing, StaysValidAfterTheStatisticsAndWhenItIsHuge) {
  std::string layout = "b 0.005, 100, 1\n";
  for (int k = 1; k < 20'000; ++k) layout += "c n, " + std::to_string(k) + "/100, 100, 5\n";
  trace_on_sheet(layout);
  bl_surf({.fs = 1.});
  bl_exit(1);
  bl_beam({.lc = 2, .lp = 0, .lw = 30., .rnfs = 1., .cls = 3});  // No series: no group is open.
  const Picture page = finished_page(1);
  EXPECT_EQ(page.at(150, 112), kRed);
  EXPECT_THAT(read_file("page.ps"), HasSubstr("%%Pages: 1\n"));
}

TEST(Drawing, StaysValidWithAsManyColoursAsTheTableHolds) {
  // At indices of their own, from `first` on, so that no search for a free one takes long.
  const auto define_colors = [](int first, int count) {
    for (int k = 0; k < count; ++k)
      quillo::set_color({.rgb = {{k % 2 * 1., 0., 0.}}, .ci = first + k});
  };
  EXPECT_FATAL((trace_on_sheet(kFadingBeam), define_colors(16, 70'000)),
               "Maximum size of color table exceeded!");
  EXPECT_TRUE(runs_cleanly("page.ps"));

  // The caller's colours and those of the power steps, which go when the beam is drawn.
  trace_on_sheet(kFadingBeam);
  define_colors(30'000, 33'000);
  std::vector<double> steps(12'000);
  for (std::size_t k = 0; k < steps.size(); ++k) steps[k] = 1. - 1e-5 * static_cast<double>(k);
  bl_beam({.bw = 1., .fill = 2, .pstep = steps});
  EXPECT_EQ(finished_page(1).at(45, 100), kRed);
}

TEST(Stepwise, AddsAPageForEachSegmentAndOneForAll) {
  trace_on_sheet(kFadingBeam);
  bl_beam({.bw = 1., .fill = 2, .cls = 4});
  bl_surf({.lw = 1.});
  bl_reset(2);  // The pages must be written before their segments go.
  bl_exit();
  EXPECT_TRUE(runs_cleanly("page.ps"));
  EXPECT_EQ(ink_boxes("page.ps").size(), 5U);
  const std::string document = read_file("page.ps");
  for (const char* line :
       {"\n%%Page: 1 2\n", "\n%%Page: 3 4\n", "\n%%Page: 3 5\n", "%%Pages: 5\n"}) {
    EXPECT_THAT(document, HasSubstr(line));
  }

  const std::array<std::array<Rgb, 3>, 5> colors = {{{kWhite, kWhite, kWhite},
                                                     {kBlue, kWhite, kWhite},
                                                     {kRed, kBlue, kWhite},
                                                     {kRed, kRed, kBlue},
                                                     {kRed, kRed, kRed}}};
  for (int number = 1; number <= 5; ++number) {
    const Picture page("page.ps", 3, number);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(page.at(45 + 55 * k, 100), colors.at(number - 1).at(k)) << "page " << number;
    }
    EXPECT_EQ(page.at(60, 100), kCyan) << "the surfaces lie on top on page " << number;
  }
}

TEST(Stepwise, IsFinishedByWhateverComesNext) {
  const std::function<void()> endings[] = {
      [] { bl_trace(); },
      [] { read_layout("x nop=1"); },
      [] { bl_beam({.cls = kUnset}); },
  };
  for (const auto& ending : endings) {
    trace_on_sheet(kFadingBeam);
    bl_beam({.pstep = {0.6, 0.1}, .frs = 2, .cls = 4});
    ending();
    bl_surf();
    bl_init();
    bl_exit();
    EXPECT_TRUE(runs_cleanly("page.ps"));
    EXPECT_EQ(ink_boxes("page.ps").size(), 5U);
    EXPECT_THAT(read_file("page.ps"), HasSubstr("%%Pages: 5\n"));
    // Segments 2 and 3, then both; the page begun afterwards counts all the pages before it.
    std::vector<std::string> comments;
    for (const std::string& line : lines_of(read_file("page.ps"))) {
      if (line.starts_with("%%Page: ")) comments.push_back(line.substr(8));
    }
    EXPECT_THAT(comments, testing::ElementsAre("1 1", "2 2", "3 3", "3 4", "5 5"));
  }
}

TEST(Stepwise, LeavesAValidDocumentAfterAFatalError) {
  const std::pair<const char*, const char*> cases[] = {
      {"b 10, 100, 5\nc d, 60, 100, 20 # M\\fi@c", "control sequence"},
      {"b 10, 100, 1\nc d, 60, 100, 20", "nonsensical"},
  };
  for (const auto& [layout, message] : cases) {
    const auto run = [data = layout] {
      trace_on_sheet(data);
      bl_beam({.bw = 1., .fill = 2, .cls = 4});
      bl_surf();
      bl_frame(0, 0, 10, 10, {.gld = 0.1});
    };
    EXPECT_FATAL(run(), message);
    EXPECT_TRUE(runs_cleanly("page.ps")) << message;
    EXPECT_THAT(read_file("page.ps"), testing::EndsWith("%%EOF\n"));
  }
}

TEST(Surfaces, TakeTheirColoursFromTheirActions) {
  trace_on_sheet(
      "b 5, 5, 1\n"
      "c dr, 20, 100, 9\nc nd, 40, 100, 9\nc hn, 60, 100, 9\nc h, 80, 100, 9\n"
      "c r, 100, 100, 9, sc=2\nc r, 120, 100, 9, sc=-1\nc i, 140, 100, 9");
  bl_set({.lcds = 3, .lcns = 6});
  bl_surf({.lcrt = 4, .lw = 1.});
  const Picture page = finished_page(3);
  double x = 0;
  for (const Rgb color : {kBlue, kGreen, kMagenta, kWhite, kRed, kWhite, kWhite}) {
    EXPECT_EQ(page.at(x += 20, 105), color) << x;
  }
}

TEST(Surfaces, CarryTheirLabelsAndNumbers) {
  trace_on_sheet(
      "b 5, 5, 1\n"
      "c r, 50, 50, 5 # HH@l10,20\n"
      "c r, 50, 100, 5 # HH@RT-10 0 2\n"
      "c r, 150, 100, 30 # HH@cc0,-50\n"
      "c r, 150, 170, 5 # Bad@c1,x\n"
      "c r, 50, 170, 5 # Unplaced");
  EXPECT_THAT(capture([] { bl_surf({.fslb = 4., .snc = 2}); }).err,
              HasSubstr("Illegal position string \"c1,x\" for label \"Bad\"."));
  const Picture page = finished_page();
  // Capitals are 0.87 font sizes high.
  const Box left = page.ink_within({55, 60, 100, 80});
  EXPECT_NEAR(left.left, 60.3, 0.3);
  EXPECT_NEAR(left.bottom, 70, 0.15);
  const Box hanging = page.ink_within({10, 80, 44, 110});
  EXPECT_NEAR(hanging.right, 39.3, 0.4);
  EXPECT_NEAR(hanging.bottom, 92, 0.15);
  EXPECT_NEAR(hanging.height(), 2 * left.height(), 0.3);
  const Box centred = page.ink_within({130, 40, 170, 60});
  EXPECT_NEAR(centred.left + centred.right, 300, 0.4);
  EXPECT_NEAR(centred.bottom, 48, 0.15);
  // The number of a wide surface stands a fifth of its half aperture from the edge.
  const Box number = page.ink_within({140, 110, 149, 135});
  EXPECT_NEAR((number.bottom + number.top) / 2, 124, 0.3);
  EXPECT_THAT(shown_text("page.ps"), Not(testing::AnyOf(HasSubstr("Bad"), HasSubstr("Unplaced"))));
}

/// A surface in a frame that shows a square of the page about (50, 50), 190 mm wide unless said.
struct DrawnSection {
  double scale = 1;       ///< Page mm per layout mm.
  double rc = 0;          ///< Radius of curvature in layout mm; 0 when flat.
  double rd = 0;          ///< Half aperture in layout mm.
  double ag = 0;          ///< Direction of the normal in degrees.
  double x = 50, y = 50;  ///< The apex.
};

/// The page box of a frame `side` mm wide.
constexpr Box section_frame(double side = 190) {
  return {10, 50, 10 + side, 50 + side};
}
constexpr Box kSectionFrame = section_frame();

/// A page with one frame `side` mm wide and `sections`, which share the same scale.
void draw_sections(const std::vector<DrawnSection>& sections, int clip = 1, double side = 190) {
  start_with_drawing();
  const double half_window = side / 2 / sections.front().scale;
  bl_frame(50 - half_window, 50 - half_window, 50 + half_window, 50 + half_window,
           {.xbl = kSectionFrame.left,
            .ybl = kSectionFrame.bottom,
            .scale = sections.front().scale,
            .ax = "",
            .clip = clip});
  std::vector<std::string> lines;
  for (const DrawnSection& c : sections) {
    char line[200];
    const int length = std::snprintf(line, sizeof line, "c r, %.17g, %.17g, %.17g, ag=%.17g", c.x,
                                     c.y, c.rd, c.ag);
    if (c.rc != 0) std::snprintf(line + length, sizeof line - length, ", rc=%.17g", c.rc);
    lines.emplace_back(line);
  }
  bl_input(tessra::CharArray(lines));
  bl_surf({.lw = 0.1});
}

bool within(const Box& box, PagePoint p, double margin = 0) {
  return p.x > box.left + margin && p.x < box.right - margin && p.y > box.bottom + margin &&
         p.y < box.top - margin;
}

/// Where `shown` shows it, `stroke` lies within 0.01 mm of the circle of `c`, drawn in `frame`, and
/// it reaches as far along the surface as the surface does there.
void expect_drawn_on_circle(const std::vector<std::vector<PagePoint>>& stroke,
                            const DrawnSection& c, const Box& shown,
                            const Box& frame = kSectionFrame) {
  SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", rc " << c.rc << ", rd " << c.rd
                                  << ", ag " << c.ag << ", apex " << c.x << ' ' << c.y);
  // On the page: the apex A, the normal n, the direction t along the surface and the signed radius
  // ρ; the centre lies at A + ρ n. A point A + u n + v t lies (u² + v² − 2ρu) / (d + |ρ|) outside
  // the circle, d its distance from the centre, and the point an arc s from the apex, at the angle
  // β = s / |ρ|, has u = 2ρ sin²(β/2), v = |ρ| sin β: forms that keep their digits for any radius.
  // A flat surface has u = 0 and v = s.
  const PagePoint apex{(frame.left + frame.right) / 2 + (c.x - 50) * c.scale,
                       (frame.bottom + frame.top) / 2 + (c.y - 50) * c.scale};
  const double ag = c.ag * std::numbers::pi / 180;
  const PagePoint n{std::cos(ag), std::sin(ag)};
  const PagePoint t{-n.y, n.x};
  const double radius = c.rc * c.scale;
  const auto along = [&](PagePoint p) { return (p.x - apex.x) * t.x + (p.y - apex.y) * t.y; };
  const auto outside = [&](PagePoint p) {
    const double u = (p.x - apex.x) * n.x + (p.y - apex.y) * n.y, v = along(p);
    if (radius == 0) return u;
    return (u * u + v * v - 2 * radius * u) / (std::hypot(u - radius, v) + std::abs(radius));
  };
  // The part of the surface that is shown, from its points up to 600 mm from the apex.
  double shown_first = INFINITY, shown_last = -INFINITY;
  const double widest =
      std::min(radius == 0 ? c.rd * c.scale
                           : std::abs(radius) * std::asin(std::min(c.rd / std::abs(c.rc), 1.)),
               600.);
  for (int i = 0; i <= 4000; ++i) {
    const double arc = widest * (i / 2000. - 1);
    const double beta = radius == 0 ? 0 : arc / std::abs(radius);
    const double half = std::sin(beta / 2);
    const double u = 2 * radius * half * half;
    const double v = radius == 0 ? arc : std::abs(radius) * std::sin(beta);
    const PagePoint p{apex.x + u * n.x + v * t.x, apex.y + u * n.y + v * t.y};
    if (!within(shown, p, 0.2)) continue;
    shown_first = std::min(shown_first, along(p));
    shown_last = std::max(shown_last, along(p));
  }
  double drawn_first = INFINITY, drawn_last = -INFINITY, off = 0;
  for (const auto& subpath : stroke) {
    for (const PagePoint p : subpath) {
      if (!within(shown, p)) continue;
      off = std::max(off, std::abs(outside(p)));
      drawn_first = std::min(drawn_first, along(p));
      drawn_last = std::max(drawn_last, along(p));
    }
  }
  EXPECT_LE(off, 0.01);
  if (shown_first <= shown_last) {
    EXPECT_LE(drawn_first, shown_first + 0.02);
    EXPECT_GE(drawn_last, shown_last - 0.02);
  }
}

TEST(Surfaces, AreDrawnWithinAHundredthOfAMillimetreOfTheirCircles) {
  // Radii from 1 mm to 10 km at scales from 0.1 to 300, with page sagittas from 3 µm to 100 mm.
  std::mt19937 random(18);
  std::uniform_real_distribution<double> unit(0., 1.);
  std::vector<DrawnSection> cases;
  for (int k = 0; k < 300; ++k) {
    DrawnSection c{.scale = std::pow(10., -1. + std::log10(3000.) * unit(random)),
                   .rc = std::copysign(std::pow(10., 7. * unit(random)), unit(random) - 0.5),
                   .ag = 360. * unit(random)};
    const double r = std::abs(c.rc);
    const double sagitta = std::min(std::pow(10., -2.5 + 4.5 * unit(random)) / c.scale, 0.9 * r);
    c.rd = std::sqrt(sagitta * (2 * r - sagitta));
    cases.push_back(c);
    draw_sections({c});
  }
  bl_exit();
  ASSERT_TRUE(runs_cleanly("page.ps"));
  const auto strokes = stroked_paths("page.ps");
  ASSERT_EQ(strokes.size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    expect_drawn_on_circle(strokes[k], cases[k], kSectionFrame);
  }
}

TEST(Surfaces, OfLargeRadiiAreDrawnWhereAMagnifyingFrameShowsThem) {
  // Radii from 1 km to 10,000 km, and a tenth of them flat, at scales from 300 to 3000, in frames
  // from 20 to 190 mm wide, a quarter of them not clipping, with apexes anywhere in the window.
  // Each surface is much wider than the frame, which shows only a small part of it; the first three
  // are the radii of 6, 10 and 2 km in frames of 180, 100 and 60 mm.
  struct Magnified {
    DrawnSection section;
    int clip = 1;
    double side = 190;  ///< Of the frame, in page mm.
  };
  std::vector<Magnified> cases = {{{.scale = 2500, .rc = 6e6, .rd = 50}, 1, 180},
                                  {{.scale = 1000, .rc = 1e7, .rd = 50}, 1, 100},
                                  {{.scale = 3000, .rc = 2e6, .rd = 50}, 1, 60}};
  std::mt19937 random(23);
  std::uniform_real_distribution<double> unit(0., 1.);
  while (cases.size() < 200) {
    const int clip = unit(random) < 0.75 ? 1 : 0;
    const double side = 20 + 170 * unit(random);
    DrawnSection c{.scale = std::pow(10., std::log10(300.) + unit(random)),
                   .rc = std::copysign(std::pow(10., 6. + 4. * unit(random)), unit(random) - 0.5),
                   .ag = 360. * unit(random)};
    const double half_window = side / 2 / c.scale;
    c.x = 50 + half_window * (2 * unit(random) - 1);
    c.y = 50 + half_window * (2 * unit(random) - 1);
    // Page sagittas from 0.1 µm, drawn straight, to 10 m; flat surfaces up to 10 km on the page.
    const double sagitta = std::pow(10., -4. + 8. * unit(random)) / c.scale;
    c.rd = std::sqrt(sagitta * (2 * std::abs(c.rc) - sagitta));
    if (unit(random) < 0.1) {
      c.rc = 0;
      c.rd = std::pow(10., 2. + 5. * unit(random)) / c.scale;
    }
    cases.push_back({c, clip, side});
  }
  for (const Magnified& m : cases) draw_sections({m.section}, m.clip, m.side);
  bl_exit();
  ASSERT_TRUE(runs_cleanly("page.ps"));
  const auto pages = stroked_paths_by_page("page.ps");
  ASSERT_EQ(pages.size(), cases.size());
  constexpr Box kSheet{0, 0, 210, 297};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    std::vector<std::vector<PagePoint>> drawn;  // What the page strokes, if anything.
    for (const auto& stroke : pages[k]) drawn.insert(drawn.end(), stroke.begin(), stroke.end());
    const Magnified& m = cases[k];
    const Box frame = section_frame(m.side);
    expect_drawn_on_circle(drawn, m.section, m.clip == 1 ? frame : kSheet, frame);
  }
}

TEST(Surfaces, AnyNumberOfThemAtAnyScaleMakeAReadableDocument) {
  // Pages of 150 strongly curved mirrors, wide open, whose apexes share a frame of a large scale.
  // Where the frame does not clip, the sheet shows them.
  struct Page {
    double scale;
    int clip;
  };
  constexpr Box kSheet{0, 0, 210, 297};
  std::mt19937 random(183);
  std::uniform_real_distribution<double> unit(0., 1.);
  std::vector<std::vector<DrawnSection>> pages;
  for (const Page page : {Page{1000, 1}, Page{300, 1}, Page{3000, 1}, Page{1000, 0}}) {
    std::vector<DrawnSection>& sections = pages.emplace_back();
    for (int k = 0; k < 150; ++k) {
      const double half_window = 95 / page.scale;
      DrawnSection c{.scale = page.scale,
                     .rc = std::copysign(100 + 900 * unit(random), unit(random) - 0.5),
                     .ag = 360. * unit(random),
                     .x = 50 + half_window * (2 * unit(random) - 1),
                     .y = 50 + half_window * (2 * unit(random) - 1)};
      c.rd = (0.3 + 0.65 * unit(random)) * std::abs(c.rc);
      sections.push_back(c);
    }
    draw_sections(sections, page.clip);
  }
  bl_exit();
  ASSERT_TRUE(runs_cleanly("page.ps"));
  const auto strokes = stroked_paths("page.ps");
  ASSERT_EQ(strokes.size(), 150 * pages.size());
  for (std::size_t k = 0; k < strokes.size(); ++k) {
    const int page = static_cast<int>(k / 150);
    expect_drawn_on_circle(strokes[k], pages[page][k % 150], page == 3 ? kSheet : kSectionFrame);
  }
}

}  // namespace
}  // namespace beamlay
