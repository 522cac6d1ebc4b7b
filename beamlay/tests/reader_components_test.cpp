// The surfaces of components: placement, completion, labels, coefficients and lenses.

#include <cmath>
#include <string>

#include "support/ghostscript.hpp"
#include "support/reader_checks.hpp"

namespace beamlay {
namespace {

using support::IsAt;
using support::read_layout;
using testing::FieldsAre;
using testing::HasSubstr;
using Components = support::ReaderTest;

// Coefficients are amplitudes, so the modulus is the root of the power: power 0.25 at 180 degrees
// is -0.5. Comparing complex numbers avoids trouble with phases that differ by 360 degrees, and
// makes the phase irrelevant at zero power.
testing::Matcher<Complex> HasPowerAndPhase(double power, double degrees) {
  const Complex wanted = std::polar(std::sqrt(power), degrees * kRadiansPerDegree);
  return testing::Truly([=](Complex a) { return std::abs(a - wanted) < 1e-12; });
}

TEST_F(Components, SecondarySurfacesArePlacedAgainstThePrimary) {
  // The primary lies at (100, 10) and faces up. With R = 13 and rd = 5 its sagitta is 1.
  const std::string primary = "o 100, 0, 90\nd t, 10, 0, 5, rc=13\n+ t, ";
  // The keys dx, dy and da count from the primary, which is turned by 90 degrees: dx=4, dy=1 moves
  // from (100, 10) to (99, 14), and da=170 gives 260. The keys x, y and ag count from the shifted
  // and turned origin, so x=16, y=2 is (98, 16). The key dm sets the smallest thickness: the
  // primary's rim is at height 11, so a flat partner stands at 13 and one with rc=13 has its apex
  // at 14. With rc=-7.25 the middle is thinnest, which puts the apex at 12.
  const struct {
    std::string keys;
    Point apex;
    double degrees;
  } cases[] = {
      {"dx=4, dy=1, da=170", {99, 14}, 260},  {"x=16", {100, 16}, 270},
      {"x=16, y=2, ag=200", {98, 16}, 290},   {"dm=2", {100, 13}, 270},
      {"dm=2, rc=13", {100, 14}, 270},        {"dm=2, rc=-7.25", {100, 12}, 270},
      {"dm=2, rc=13, da=90", {101, 13}, 180},
  };
  for (const auto& [keys, apex, degrees] : cases) {
    SCOPED_TRACE(keys);
    complaints_about(primary + keys);
    EXPECT_THAT(sf(2).apex(), IsAt(apex.x, apex.y));
    EXPECT_NEAR(sf(2).ag, degrees * kRadiansPerDegree, 1e-12);
    EXPECT_THAT(sf(1).edge[0], IsAt(100, 11));
  }
  // The primary stands at 10 along this axis, so 9 would put the secondary in front of it.
  EXPECT_FATAL(read_layout(primary + "x=9"), "before that of the respective primary surface!");
  read("c t, 0, 0, 1, 90\n+ t, x=-5, rd=1, da=0\n+ t, dx=3, dy=2.5, rd=3.5");
}

TEST_F(Components, SurfacesThatWouldCutEachOtherEndWhereTheyMeet) {
  // Both spheres have R = 13 and their apexes are 2 apart, so they meet at x = 1, where the height
  // is sqrt(13^2 - 12^2) = 5. The requested 8 is cut to that.
  EXPECT_THAT(complaints_about("d t, 0, 0, 8, rc=13\n+ t, dx=2, rc=13"),
              HasSubstr("Radius of component surface must be < 5.000E0 mm!"));
  EXPECT_THAT(sf(1).edge[1], IsAt(1, -5));
  EXPECT_THAT(sf(2).edge[2], IsAt(1, -5));
  // The rims already touch, so no completion surface is added.
  EXPECT_EQ(model().ns(), 2);
}

TEST_F(Components, CompletedOutlinesAreClosedWithTheirNormalsInward) {
  // The surface count includes those added to close the outline: two for a plain plate, none for a
  // triangle whose three sides meet, one for two sides at a right angle.
  const struct {
    std::string text;
    int surfaces;
    Point inside;
  } cases[] = {
      {"d t, 0, 0, 5, 45, rc=20\n+ t, dm=2, rc=-30, rd=4", 4, {1, 1}},
      {"c t, 0, 0, 5\n+ t, da=120\n+ t, da=240", 3, {3, 0}},
      {"c t, 0, 0, 5\n+ t, da=-120, rc=40\n+ t, da=-240", 3, {3, 0}},
      {"c t, 0, 0, 5\n+ t, ag=90", 3, {2, -2}},
      {"c t, 0, 0, 4\n+ t, 10, 0\n+ t, 5, 5, ag=270", 6, {5, 0}},
  };
  for (const auto& [text, surfaces, inside] : cases) {
    SCOPED_TRACE(text);
    read(text);
    ASSERT_EQ(model().ns(), surfaces);
    for (int i = 1; i <= surfaces; ++i) {
      // A positive u means that the point lies on the side the normal points to, here the
      // interior.
      EXPECT_GT(sf(i).to_local(inside).u, 0) << i;
      EXPECT_NEAR(sf(i).to_local(sf(i).edge[2]).v, sf(i).rd, 1e-9) << i;
      // In a closed outline with a single sense of rotation, the end of each surface is the start
      // of exactly one. Zero would mean a gap, two a branching.
      int successors = 0;
      for (int j = 1; j <= surfaces; ++j)
        successors += distance(sf(i).edge[1], sf(j).edge[2]) < 1e-9;
      EXPECT_EQ(successors, 1) << i;
    }
  }
}

TEST_F(Components, CompletionSurfacesFollowTheSettings) {
  // The plate is 2 thick, so its completion surfaces stand at half thickness, x = 1. They take
  // their action and sc from the x line and the name with a leading "-", but not the label flag
  // that ">>" gives the given surfaces.
  read("x acs=n, dsc=4\nd t, 0, 0, 5, m=0 # Plate>>@lc\n+ t, dx=2\nc r, 9, 0, 1");
  EXPECT_THAT(sf(3).apex(), IsAt(1, 5));
  EXPECT_THAT(sf(4).apex(), IsAt(1, -5));
  EXPECT_THAT(std::tuple(sf(3).act, sf(3).label, sf(3).lflag, sf(3).lpos, sf(3).sc, sf(3).icp),
              FieldsAre("n", "- Plate", false, "", 4, 1));
  EXPECT_EQ(model().cp(1).med, 0);
  // A lone surface encloses nothing, so its component has no medium, which is distinct from medium
  // 0 of the plate.
  EXPECT_EQ(model().cp(2).med, kNoVolume);
}

TEST_F(Components, FaultyShapesAreReported) {
  EXPECT_THAT(complaints_about("c t, 0, 0, 5 # Odd\n+ t\n+ t, dx=9"),
              HasSubstr("Completion of component '# Odd' failed! Interior not plotted."));
  EXPECT_THAT(complaints_about("h h, 0, 0, 5\n+ h, dx=1\n+ h, dx=2"), HasSubstr("More than 2"));
  EXPECT_EQ(model().ns(), 4);
}

TEST_F(Components, VeryManySurfacesTakeNoUndueTime) {
  // The facets already close a ring, so none may be added. Comparing each with every other would
  // take 2.5 billion steps; no clock is read, so a slow search shows only as a long run.
  constexpr int kFacets = 50'000;
  std::string polygon = "c r, 0, 0, 1\n";
  for (int k = 1; k < kFacets; ++k) polygon += "+ r, da=360*" + std::to_string(k) + "/50000\n";
  read(polygon);
  EXPECT_EQ(model().ns(), kFacets);

  // A stack of 1000 parallel surfaces has no closed outline, which must be found out and reported
  // just as quickly.
  std::string stack = "c r, 0, 0, 1\n";
  for (int k = 1; k < 1000; ++k) stack += "+ r, dx=" + std::to_string(k) + "\n";
  EXPECT_THAT(complaints_about(stack), HasSubstr("failed! Interior not plotted."));
}

TEST_F(Components, Labels) {
  // One closing ">" flags the primary, two flag both surfaces, and a ">" inside the name belongs
  // to it. Text after "@" is the label position. Names are cut to 30 characters, and the ">"
  // behind a longer name still counts.
  const struct {
    std::string text, primary, secondary, lpos;
    bool primary_flag, secondary_flag;
  } cases[] = {
      {"", "", "", "", false, false},
      {"#Mirror@ lc9,-7", "# Mirror", "+ Mirror", "lc9,-7", false, false},
      {"# a>b > ", "# a>b", "+ a>b", "", true, false},
      {"# M1>>@", "# M1", "+ M1", "", true, true},
      {"#>", "#", "+", "", true, false},
      {"# " + std::string(40, 'n') + ">", "# " + std::string(30, 'n'), "+ " + std::string(30, 'n'),
       "", true, false},
  };
  for (const auto& c : cases) {
    read("d t, 0, 0, 5 " + c.text + "\n+ t, dx=1");
    EXPECT_THAT(std::tuple(sf(1).label, sf(2).label, sf(1).lpos, sf(1).lflag, sf(2).lflag),
                FieldsAre(c.primary, c.secondary, c.lpos, c.primary_flag, c.secondary_flag));
  }
}

TEST_F(Components, PowersAndPhases) {
  // What is not given follows from R + T + loss = 1: r=0.3 with loss 0.1 leaves T = 0.6, and "str"
  // with loss 0.2 halves the rest into 0.4 each. A later value without a phase keeps the earlier
  // phase, so r=1<180 followed by r=0.5 is 0.5 at 180 degrees.
  const struct {
    std::string line;
    double loss;
    int ipart;
    double R, phase_r, T, phase_t;
  } cases[] = {
      {"c r, 0, 0, 1", 0, 0, 1, 90, 0, 0},
      {"c t, 0, 0, 1", 0, 0, 0, 0, 1, 0},
      {"c d, 0, 0, 1", 0, 0, 0, 0, 0, 0},
      {"h r, 0, 0, 1", 0, 0, 0, 0, 1, 0},
      {"c str, 0, 0, 1", 0.2, 0, 0.4, 90, 0.4, 0},
      {"c r, 0, 0, 1, r=0.3", 0.1, 0, 0.3, 90, 0.6, 0},
      {"c r, 0, 0, 1, t=0.25 < 30", 0, 0, 0.75, 60, 0.25, 30},
      {"c r, 0, 0, 1, r=1<180, r=0.5, t=0.25<10", 0, 1, 0.5, 180, 0.25, 10},
      {"c r, 0, 0, 1, r=0.75", 0, 1, 0.75, 30, 0.25, -60},
  };
  for (const auto& c : cases) {
    bl_set({.dpl = c.loss, .ipart = c.ipart});
    read(c.line);
    EXPECT_THAT(sf(1).r, HasPowerAndPhase(c.R, c.phase_r)) << c.line;
    EXPECT_THAT(sf(1).t, HasPowerAndPhase(c.T, c.phase_t)) << c.line;
  }
  // The sums are 1.3, 1.1 and, over several orders, 0.6 + 0.3 + 0.2 = 1.1. Each line must be
  // reported once, not once per coefficient.
  for (const std::string keys : {"r=0.8, t=0.5", "r=1.1", "r1=0.6, t2=0.3, r=0.2"}) {
    EXPECT_EQ(support::count_of(complaints_about("c r, 0, 0, 1, " + keys), "exceed(s) 1.!"), 1);
  }
}

TEST_F(Components, GratingsHaveARecordForEachAngleOfIncidence) {
  bl_set({.ipart = 1});
  read("c t1, 0, 0, 1, gf=600, t-1=0.5<10, t+1=0.5");
  // With ipart = 1 the phases are set by the library: the 10 degrees written for order -1 give way
  // to 45.
  EXPECT_THAT(model().gd(1).t(1), HasPowerAndPhase(0.5, -45));
  EXPECT_THAT(model().gd(1).t(-1), HasPowerAndPhase(0.5, 45));

  bl_set({.ipart = 0});
  // The digits after r or t are the order and then the incidence: r2 is order 2 of the first, r-12
  // order -1 of the second. Without digits, t=0.16 holds for both incidences.
  read("c t1, 0, 0, 1, gf=600, t1=1\nc r1, 5, 0, 1, r2=0.5, r-12=0.25<20, t=0.16, r02=0.1");
  // The grating of the line before holds record 1, so this surface with two incidences owns
  // records 2 and 3.
  EXPECT_THAT(std::tuple(sf(2).igr, sf(2).nai), FieldsAre(2, 2));
  const Grating& first = model().gd(2);
  const Grating& second = model().gd(3);
  EXPECT_EQ(second.ai, 600);
  EXPECT_THAT(first.r(2), HasPowerAndPhase(0.5, 90));
  // The key r02 speaks of the second incidence only, so the first keeps zero here.
  EXPECT_EQ(first.r(0), 0.);
  EXPECT_THAT(second.r(-1), HasPowerAndPhase(0.25, 20));
  EXPECT_THAT(second.r(0), HasPowerAndPhase(0.1, 20));
  EXPECT_THAT(first.t(0), HasPowerAndPhase(0.16, 0));
  EXPECT_THAT(second.t(0), HasPowerAndPhase(0.16, 0));
}

TEST_F(Components, ActionCMakesACavity) {
  bl_set({.mct = 2, .dtun = 0.1, .nice = 4});
  // The first surface has no "c" in its action and gets no cavity despite its mct. Keys on a line
  // beat the bl_set values, even when they are 0, and do not carry over to the next line.
  read("c r, 0, 0, 1, mct=1\nc ctr, 1, 0, 1, dtu=0.25, mct=0, nic=1\nc ctr, 2, 0, 1");
  const auto keys = [](int k) {
    const CavityData& cavity = cavities(k);
    return std::tuple(cavity.isf, sf(cavity.isf).icav, cavity.dtu, cavity.mct, cavity.nic);
  };
  ASSERT_EQ(model().mnca(), 2);
  EXPECT_THAT(keys(1), FieldsAre(2, 1, 0.25, 0, 1));
  EXPECT_THAT(keys(2), FieldsAre(3, 2, 0.1, 2, 4));
}

class Lenses : public support::ReaderTest {
 protected:
  struct Ray {
    double height, slope;
  };

  /// A ray that enters the lens along the x axis at the height 1, as it leaves the second surface.
  static Ray paraxial_ray(Plane plane, double n) {
    // The surfaces face each other, so a curvature is positive where either bulges outwards and
    // both refractions have the same sign. For a thin lens with n = 1.5 and both curvatures 0.01
    // the slope is -0.005 - 0.005 = -0.01, which is f = 100.
    const double inside = (1 - n) * sf(1).c[plane] / n;
    const double height = 1 + inside * (sf(2).x - sf(1).x);
    return {height, n * inside + (1 - n) * sf(2).c[plane] * height};
  }
};

TEST_F(Lenses, HaveTheFocalLengthAskedFor) {
  bl_set({.n = 2, .rix = {1.8}});
  const struct {
    std::string first, second;
    PerPlane f;
    double n = 1.5;
  } cases[] = {
      {"f=100", "dx=10", {100, 100}},     {"f=30, m=2", "dm=2", {30, 30}, 1.8},
      {"f=-40", "dm=2", {-40, -40}},      {"c=0", "f=50", {50, 50}},
      {"f=50, rc=20", "dm=3", {50, 50}},  {"f=-60", "dm=3, rc=100", {-60, -60}},
      {"ft=30, fs=80", "dm=2", {30, 80}}, {"f=40, rct=25", "dm=2, cs=0", {40, 40}},
      {"fs=40", "dm=1", {0, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first + " / " + c.second);
    read("d t, 0, 0, 10, " + c.first + " # L\n+ t, " + c.second);
    ASSERT_EQ(bl_lens("L"), 1);
    const Lens& lens = lenses(1);
    EXPECT_DOUBLE_EQ(lens.d, sf(2).x);
    // Equal focal lengths in both planes must give equal curvatures too, unless the layout itself
    // sets the tangential one.
    const bool spherical = c.f.t == c.f.s && c.first.find("rct") == std::string::npos;
    EXPECT_EQ(sf(1).c.t == sf(1).c.s && sf(2).c.t == sf(2).c.s, spherical);
    for (const Plane plane : kPlanes) {
      const Ray ray = paraxial_ray(plane, c.n);
      EXPECT_EQ(lens.f[plane], c.f[plane]);
      // A focal length of 0 stands for no power in that plane, so the ray must leave level, and
      // the divisions by the slope below are skipped.
      if (c.f[plane] == 0) {
        EXPECT_EQ(ray.slope, 0);
        continue;
      }
      EXPECT_NEAR(-ray.slope * c.f[plane], 1, 1e-6);
      // The second principal plane is where the outgoing ray, extended backwards, is at its entry
      // height of 1.
      EXPECT_NEAR(lens.dp[1][plane], lens.d + (1 - ray.height) / ray.slope, 1e-4);
    }
  }
}

TEST_F(Lenses, ThicknessPositionAndReport) {
  // Plano-convex, flat side first: R = 13 bulges by 1, and the first principal plane lies at d / n.
  bl_set({.prt = "nwe"});
  const auto terminal =
      support::capture([] { read_layout("d t, 50, 0, 5, c=0, f=26, pp=1 # L\n+ t, dm=2"); });
  // With n = 1.5, f = 26 needs R = 13. The rim is 2 thick and the bulge adds 1, so d = 3 and the
  // first principal plane lies 3 / 1.5 = 2 behind the flat side. Since pp=1 puts that plane at 50,
  // the surfaces stand at 48 and 51.
  EXPECT_NEAR(sf(1).x, 48, 1e-5);
  EXPECT_NEAR(sf(1).edge[1].x, 48, 1e-5);
  EXPECT_NEAR(sf(2).x, 51, 1e-5);
  EXPECT_NEAR(lenses(1).de, 2, 1e-9);
  EXPECT_THAT(
      terminal.out,
      HasSubstr("*** Calculated curvatures for lens 1 (\"L\"):  ct = +76.92E-3 1/mm  cs = "
                "+76.92E-3 1/mm\n*** Principal planes:  dp1t =+2.000E0 mm  dp2t =+3.000E0"));
}

TEST_F(Lenses, KeepTheirRecordWhenReadAgain) {
  // A lens keeps 29 characters of a name that may have 30.
  const std::string name = std::string(29, 'L') + "2";
  for (const std::string f : {"50", "80"}) {
    read("d t, 0, 0, 10, f=" + f + " # " + name + "\n+ t, dm=2");
  }
  // The second reading must find the record by its shortened name and update f to 80; comparing
  // all 30 characters would open record 2.
  EXPECT_EQ(bl_lens(name.substr(0, 29)), 1);
  EXPECT_EQ(lenses(1).f.t, 80);
  EXPECT_FALSE(model().ls.contains(2));
}

TEST_F(Lenses, ContradictionsAreReported) {
  EXPECT_THAT(complaints_about("d t, 0, 0, 5, c=0, f=9\n+ t, dx=3, rc=50, dy=1, da=170"),
              AllOf(HasSubstr("Tang.-plane curvature given for both"), HasSubstr("Sagi.-plane"),
                    HasSubstr("dy set to zero!"), HasSubstr("Angle specification ignored!")));
  // Both curvatures are given, so f=9 cannot hold: R = 50 against a flat side with n = 1.5 gives
  // 50 / 0.5 = 100.
  EXPECT_DOUBLE_EQ(lenses(1).f.s, 100);
  EXPECT_THAT(sf(2).apex(), IsAt(3, 0));
  // With a flat second side, f = 10 needs R = 5, far less than the radius of 30 asked for.
  EXPECT_THAT(complaints_about("d t, 0, 0, 30, f=10\n+ t, dx=20, c=0, rd=1"),
              HasSubstr("radius of 1st surface!\n     Found at index 1 "));

  EXPECT_FATAL(read_layout("c t, 0, 0, 5, f=9\n+ t"), "only be specified for a component of type");
  // With dx=30 and c=0.1 the power is 0.05 + 0.5 c - 0.5 c = 0.05 whatever the other curvature c
  // is, so the 0.1 needed for f = 10 is out of reach.
  for (const std::string keys : {"dx=20", "dx=1, m=0", "dx=1, m=7", "dx=30, c=0.1"}) {
    EXPECT_FATAL(read_layout("d t, 0, 0, 5, f=10 # X\n+ t, " + keys),
                 "Lens 2 (\"X\") cannot be built for the given parameters!")
        << keys;
  }
  bl_set({.n = 2, .rix = {1.8}});
  // The second line asks for medium 2, but the component already took its medium from the first
  // line.
  EXPECT_THAT(complaints_about("d t, 0, 0, 12.7, f=50 # G\n+ t, m=2, dm=2"),
              HasSubstr("Lens 2 (\"G\") is calculated for medium 2 but made of medium 1!\n"
                        "     Found at index 2 "));
}

TEST(ComponentOutlines, AreFilledInTheFramesThatShowThem) {
  support::start_with_drawing();
  // The two frames differ in background, so a pixel tells an unpainted spot (yellow or white) from
  // a painted one. The hollow component at 35 to 40 lies inside the blue block and must show each
  // frame's own background.
  bl_frame(0., 0., 160., 40., {.xbl = 20., .ybl = 20., .fill = 5});
  bl_frame(0., 0., 160., 40., {.xbl = 20., .ybl = 100.});
  read_layout(
      "d t, 10, 20, 10, rc=15\n+ t, dm=4, rc=-15\n"
      "d t, 30, 20, 10, icc=4\n+ t, dx=20\n"
      "h h, 35, 20, 5\n+ h, dx=5\n"
      "x rgb=[1, 1, 1]\nx rgb=[1, 0, 1]\n"
      "c t, 60, 20, 10\n+ t, da=120\n"
      "d t, 90, 20, 10, icc=-1\n+ t, dx=10");
  read_layout("d t, 110, 20, 10, icc=2\n+ t, dx=10", {.frm = 2});
  EXPECT_THAT(support::capture([] { read_layout("d t, 150, 20, 1, icc=999\n+ t, dx=1"); }).err,
              HasSubstr("undefined!\n     Found at index 1 "));
  read_layout("x nop=1\nd t, 130, 20, 10, icc=2\n+ t, dx=10");
  bl_exit();

  ASSERT_TRUE(support::runs_cleanly("page.ps"));
  const support::Picture page("page.ps");
  // These turn layout coordinates into page millimetres by adding the lower left corner of the
  // frame.
  const auto first = [&](double x, double y) { return page.at(20 + x, 20 + y); };
  const auto second = [&](double x, double y) { return page.at(20 + x, 100 + y); };
  const support::Rgb white, yellow{255, 255, 0}, blue{0, 0, 255}, red{255, 0, 0};
  EXPECT_THAT(first(11, 20),
              FieldsAre(testing::AllOf(testing::Ge(229), testing::Le(230)), 255, 255));
  // At 9 above the axis the surface with R = 15 has receded by 15 - 12 = 3 to x = 13, so x = 11 is
  // outside.
  EXPECT_EQ(first(11, 29), yellow) << "outside the convex side";
  EXPECT_EQ(first(15, 20), yellow) << "inside the concave side";
  EXPECT_EQ(first(45, 20), blue);
  EXPECT_EQ(first(37, 20), yellow);
  EXPECT_EQ(second(37, 20), white);
  EXPECT_EQ(second(65, 20), (support::Rgb{255, 0, 255}));
  EXPECT_EQ(second(95, 20), white);
  // With icc=-1 the interior stays unpainted, but the outline from 90 to 100 is still drawn.
  EXPECT_NEAR(page.ink_within({105, 105, 125, 135}).width(), 10, 0.5);
  EXPECT_EQ(first(115, 20), yellow);
  EXPECT_EQ(second(115, 20), red);
  EXPECT_EQ(second(135, 20), white);
}

TEST(ComponentOutlines, AreMirroredOnReversedAxes) {
  support::start_with_drawing();
  const Point signs[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  double ybl = 20.;
  for (const auto [x, y] : signs) {
    bl_frame(-20 * x, -20 * y, 20 * x, 20 * y, {.xbl = 20., .ybl = ybl, .ax = ""});
    ybl += 50.;
  }
  // A half disc about the origin that bulges towards (-1, -1).
  read_layout("o ag=45\nd t, -15, 0, 15, rc=15, icc=2\n+ t, dx=15");
  bl_exit();

  const support::Picture page("page.ps");
  double centre = 40.;
  for (const auto [x, y] : signs) {
    const support::Rgb red{255, 0, 0}, white;
    // The point (-9, -9) is 12.7 from the origin and inside R = 15, (-12, -12) is 17.0 away and
    // outside, and (3, 3) lies beyond the flat side. The signs follow the axes of each frame,
    // whose origin is in its middle.
    EXPECT_EQ(page.at(40 - 9 * x, centre - 9 * y), red) << centre;
    EXPECT_EQ(page.at(40 - 12 * x, centre - 12 * y), white) << centre;
    EXPECT_EQ(page.at(40 + 3 * x, centre + 3 * y), white) << centre;
    centre += 50.;
  }
}

TEST(ComponentOutlines, FatalErrorsOfThePlotLibraryLeaveASoundDocument) {
  const auto draw = [](std::string_view data, std::string_view text) {
    support::start_with_drawing();
    bl_frame(0., 0., 160., 40.);
    read_layout(data);
    quillo::ps_text(1, text, {.xu = 1., .yu = 1.});
  };
  // Here read_layout already stops the run, so the text is not reached; in the second call the
  // layout is valid and ps_text fails. Neither gets to bl_exit.
  EXPECT_FATAL(draw("x icc=65535, rgb=[1, 0, 0]", ""), "table exceeded!\n     Found at index 1 ");
  EXPECT_TRUE(support::runs_cleanly("page.ps"));
  EXPECT_FATAL(draw("b 0, 0, 1", "M\\fi"), "argument of the control sequence");
  EXPECT_TRUE(support::runs_cleanly("page.ps"));
}

}  // namespace
}  // namespace beamlay
