// Single beams against closed-form optics.

#include "support/table.hpp"
#include "support/trace_checks.hpp"

namespace {

using namespace beamlay;
using namespace support;
using testing::HasSubstr;
using TracedOptics = TracerTest;

/// Refraction from index `n1` at the angle `t1` into `n2` at `t2`, on a surface of radius `r`.
Abcd tangential_refraction(double n1, double t1, double n2, double t2, double r) {
  const double c1 = std::cos(t1);
  const double c2 = std::cos(t2);
  return {c2 / c1, 0., -(n2 * c2 - n1 * c1) / (r * c1 * c2), c1 / c2};
}
// Across the plane of incidence the beam keeps its width, so only the lens term remains, without
// the cosines in the denominator.
Abcd sagittal_refraction(double n1, double t1, double n2, double t2, double r) {
  return thin_lens((n2 * std::cos(t2) - n1 * std::cos(t1)) / r);
}

TEST_F(TracedOptics, FreePropagationGathersGouyPhaseAlsoOnVirtualStretches) {
  read(R"(b 0, 0, wt=0.3, ws=0.2, z=150, p=2
          c h, 50, 0, 10
          c n, 100, 0, 10            # A>
          c vd, 400, 0, 10, vp=250   # B>)");
  const std::vector<Row> rows = traced_rows("rs tpp ipp Gp1 Gp2t Gp2s pw");
  // The beam starts 150 before its waist. The difference of the arguments is the phase gathered
  // over `z`, and one plane has half of it, so a value for both planes is a sum of two calls.
  const auto gouy = [](double w0, double z) {
    return (std::arg(waist(w0) - 150.) - std::arg(waist(w0) - 150. + z)) / 2 / degree;
  };
  ASSERT_EQ(rows.size(), 2u);
  // The surface at 50 starts no new segment, so B is still reached by segment 2.
  EXPECT_EQ(rows[1].at("rs"), 2);
  // The virtual stretch of 250 counts like a real one: 400 + 250 = 650 from the start and 550 from
  // A. The beam parameter agrees, with -150 + 650 = 500.
  EXPECT_THAT(rows[1].at("tpp"), IsCloseTo(650));
  EXPECT_THAT(rows[1].at("ipp"), IsCloseTo(550));
  EXPECT_THAT(rows[1].at("pw"), IsCloseTo(2));
  EXPECT_THAT(rows[1].at("Gp1"), IsCloseTo(gouy(0.3, 100) + gouy(0.2, 100)));
  EXPECT_THAT(rows[1].at("Gp2t"), IsCloseTo(gouy(0.3, 650)));
  EXPECT_THAT(rows[1].at("Gp2s"), IsCloseTo(gouy(0.2, 650)));
  expect_beam(hit_on("# B"), waist(0.3) + 500., waist(0.2) + 500.);
}

TEST_F(TracedOptics, CurvedMirrorAtObliqueIncidenceIsAstigmatic) {
  trace(R"(b 0, 0, 0.5
           c r, 300, 0, 10, ag=-30, rct=-800, rcs=-600, r=0.64
           c d, 200, 170, 50, ag=90  # End)");
  const RaySegment end = hit_on("# End");
  // The mirror sends the beam off at 120 degrees, so it travels 170 / sin(120 degrees) = 196.3 to
  // reach y = 170 and moves back by half of that in x.
  const double way = 170 / std::sin(120 * degree);
  const double cosine = std::cos(30 * degree);
  EXPECT_THAT(end.ang, IsCloseTo(120 * degree));
  EXPECT_THAT(end.end(), IsAt(300 - way / 2, 170));
  // r=0.64 is a power, so the amplitude is 0.8. It is expected to be purely imaginary: a
  // reflection without a given phase turns the light by 90 degrees.
  EXPECT_NEAR(std::abs(end.a - Complex(0., 0.8)), 0., 1e-12);
  expect_beam(end, space(way) * thin_lens(2 / (800 * cosine)) * space(300) * waist(0.5),
              space(way) * thin_lens(2 * cosine / 600) * space(300) * waist(0.5));
}

TEST_F(TracedOptics, TiltedPlateShiftsTheBeam) {
  trace(R"(b 0, 0, 0.2
           d t, 100, 0, 20, ag=40
           + t, dx=10
           c d, 300, 0, 20  # End)");
  const double in = 40 * degree;
  const double inside = std::asin(std::sin(in) / 1.5);
  // The ray inside runs at 25.4 degrees to the normal, so 10 mm of thickness become 11.07 mm of
  // path. It is inclined by 14.6 degrees to the axis and leaves 2.79 higher.
  const double glass = 10 / std::cos(inside);
  const double air = 300 - glass * std::cos(in - inside);
  const RaySegment end = hit_on("# End");
  EXPECT_THAT(end.end(), IsAt(300, glass * std::sin(in - inside)));
  EXPECT_NEAR(end.ang, 0., 1e-12);
  // The two refractions scale the tangential width by cos(inside) / cos(in) and back, which
  // shortens the glass by the square of the inverse ratio, here 0.719. The sagittal plane sees
  // plain length over index.
  expect_beam(end, waist(0.2) + air + glass / 1.5 * std::pow(std::cos(in) / std::cos(inside), 2),
              waist(0.2) + air + glass / 1.5);
}

TEST_F(TracedOptics, ThickLensHitOffCentre) {
  trace(R"(b 0, 6, 0.4
           d t, 100, 0, 12, rc=50
           + t, dx=8, rc=80
           c d, 150, 0, 20  # End)");
  // Points and directions as complex numbers. The centres of curvature lie at 150 and at 28.
  const Complex entry(150 - std::sqrt(50. * 50 - 6 * 6), 6);
  const double in1 = std::asin(6. / 50);
  const double out1 = std::asin(std::sin(in1) / 1.5);
  const Complex inside = std::polar(1., out1 - in1);
  // Dividing by the direction turns the picture so that the ray runs along the real axis. The
  // imaginary part is then its distance from the centre, and the way to the circle of radius 80
  // follows from Pythagoras.
  const Complex from_centre = (entry - 28.) / inside;
  const double glass = std::sqrt(80 * 80 - std::pow(from_centre.imag(), 2)) - from_centre.real();
  const Complex exit = entry + glass * inside;
  const double in2 = std::arg(inside / (exit - 28.));
  const double out2 = std::asin(1.5 * std::sin(in2));
  const double direction = std::arg(exit - 28.) + out2;
  const double air = (150 - exit.real()) / std::cos(direction);

  const RaySegment end = hit_on("# End");
  EXPECT_THAT(end.ang, IsCloseTo(direction));
  EXPECT_THAT(end.end(), IsAt(150, exit.imag() + air * std::sin(direction)));
  // Both planes share the same ray and differ only in the refraction, which is passed in. The
  // second radius is -80 because its centre, at 28, lies before the surface.
  const auto through = [&](auto refraction) {
    return space(air) * refraction(1.5, in2, 1., out2, -80.) * space(glass, 1.5) *
           refraction(1., in1, 1.5, out1, 50.) * space(entry.real()) * waist(0.4);
  };
  expect_beam(end, through(tangential_refraction), through(sagittal_refraction));
}

TEST_F(TracedOptics, CementedPairRefractsOnceAtTheJointInEitherOrder) {
  const std::string crown = "d t, 100, 0, 10, rc=60\n + t, dx=6, rc=40\n";
  const std::string flint = "d t, 106, 0, 10, rc=-40, m=2\n + t, dx=3, rc=120\n";
  // Read from right to left. The joint is one refraction from 1.5 to 1.7 with its centre in front,
  // (1.7 - 1.5) / -40. The air behind is 160 - 109 = 51.
  const Complex q = space(51) * thin_lens(0.7 / 120) * space(3, 1.7) * thin_lens(-0.2 / 40) *
                    space(6, 1.5) * thin_lens(0.5 / 60) * space(100) * waist(1);
  bl_set({.n = 2, .rix = {1.7}});
  // The order in which the layout lists the two lenses must not decide which medium the beam
  // enters at the shared surface.
  for (const std::string& pair : {crown + flint, flint + crown}) {
    trace("b 0, 0, 1\n" + pair + "c d, 160, 0, 10 # End");
    expect_beam(hit_on("# End"), q, q);
  }
}

TEST_F(TracedOptics, LensesThatTouchAtTheirApexRefractWithBothSurfaces) {
  trace(R"(b 0, 0, 1
           d t, 100, 0, 10
           + t, dx=3, rc=100
           d t, 103, 0, 10, rc=200
           + t, dx=3
           c d, 160, 0, 10 # End)");
  // The surfaces meet only on the axis, so the gap has no length for this beam, yet both curved
  // faces act and their powers add. The stretches are 100 + 3 / 1.5 before and 3 / 1.5 + 54 after.
  const Complex q = space(56) * thin_lens(0.5 / 100 + 0.5 / 200) * space(102) * waist(1);
  expect_beam(hit_on("# End"), q, q);
}

TEST_F(TracedOptics, BranchesOfACubeSplitterSeeTheCementedPrism) {
  // Without the second prism the branch would be totally reflected.
  trace(R"(b 0, 0, 0.5
           c t, 90, 0, 10
           + str, dx=10, da=135, rd=14.142135623731, r=0.3
           + t, dx=10, dy=10, da=-90
           c t, 100, 0, 14.142135623731, ag=-45
           + t, x=110, y=0, ag=180, rd=10
           c d, 200, 0, 5           # Through
           c d, 100, 100, 5, ag=90  # Up)");
  // Either way the light crosses 20 of glass and 180 of air. For the branch this holds only if the
  // second prism is there: at 45 degrees against air the beam would exceed the critical angle of
  // 41.8.
  const Complex q = waist(0.5) + 180. + 20 / 1.5;
  for (const auto& [label, power] : {std::pair{"# Through", 0.7}, {"# Up", 0.3}}) {
    EXPECT_THAT(hit_on(label).power(), IsCloseTo(power));
    expect_beam(hit_on(label), q, q);
  }
}

// Where volumes overlap, the one listed last sets the index. With the first plate from 100 to 150
// and another from 130 to 180, listing the other last gives 30 in 1.5 and 50 in 2; listing it
// first gives 50 in 1.5 and 30 in 2. The `h` volume counts as air, leaving 30 of glass.
TEST_F(TracedOptics, TheLaterOfOverlappingVolumesCounts) {
  const std::string first = "d t, 100, 0, 10\n + t, dx=50\n";
  bl_set({.n = 2, .rix = {2.}});
  const struct {
    std::string layout;
    double reduced_length;
  } cases[] = {
      {first + "d t, 110, 0, 5, m=2\n + t, dx=20\n", 150 + 30 / 1.5 + 20 / 2.},
      {first + "d t, 130, 0, 5, m=2\n + t, dx=50\n", 120 + 30 / 1.5 + 50 / 2.},
      {first + "d t, 100, 0, 5, m=2\n + t, dx=20\n", 150 + 30 / 1.5 + 20 / 2.},
      {first + "h t, 130, 0, 5\n + t, dx=20\n", 170 + 30 / 1.5},
      {"d t, 130, 0, 5, m=2\n + t, dx=50\n" + first, 120 + 50 / 1.5 + 30 / 2.},
      {"d t, 110, 0, 5, m=2\n + t, dx=20\n" + first, 150 + 50 / 1.5},
  };
  for (const auto& [layout, length] : cases) {
    SCOPED_TRACE(layout);
    trace("b 0, 0, 0.2\n" + layout + "c d, 200, 0, 10 # End");
    expect_beam(hit_on("# End"), waist(0.2) + length, waist(0.2) + length);
  }
}

TEST_F(TracedOptics, TotalReflectionTakesAllLightAndWithdrawsTheSplit) {
  // The beam starts inside the plate, at sin(theta) = 0.7.
  const std::string complaints = trace_complaints(R"(b 105, 0, 0.2, ag=44.427004000806, m=1
                                                     d d, 100, 0, 50          # Front
                                                     + str, dx=10, r=0.04     # Back)");
  // Since 1.5 * 0.7 = 1.05 exceeds 1, nothing gets out. The phases follow from Fresnel: tan(ph_s /
  // 2) = sqrt(1.05^2 - 1) / (1.5 * 0.714) = 0.299, and for p the same times 1.5^2.
  EXPECT_THAT(complaints,
              HasSubstr("Total internal reflection at \"# Back\" !  ph_p = 67.84,  ph_s = 33.28"));
  // The full power arrives, not the 0.04 of the coating, and the transmitted branch that the
  // action string asks for must not stay pending.
  EXPECT_THAT(hit_on("# Front").power(), IsCloseTo(1));
  EXPECT_EQ(hit_on("# Back").cp, 1);
  EXPECT_EQ(records().sb.upper(), 0);
}

TEST_F(TracedOptics, GratingsFollowTheGratingEquation) {
  const double in = 20 * degree;
  // The start lies 100 before the origin along 20 degrees, so the beam meets the grating at its
  // centre. The detectors on both sides catch the reflected and the transmitted order, and segment
  // 2 is what leaves the grating.
  const auto outgoing = [](const std::string& grating) {
    trace("b -100*0.939692620785908, -100*0.342020143325669, 0.5, ag=20\n" + grating +
          "\nc d, -200, 0, 1000\nc d, 200, 0, 1000");
    return records().rs(2);
  };
  const auto expect_order = [&](const RaySegment& segment, double n, double out, double power) {
    // The segment starts at the origin, so its end point alone gives its length.
    const double way = std::hypot(segment.x2, segment.y2);
    const double ci = std::cos(in);
    const double co = std::cos(out);
    const Complex q = waist(0.5) + 100.;
    expect_beam(segment, space(way, n) * Abcd{co / ci, 0., -power / (ci * co), ci / co} * q,
                space(way, n) * thin_lens(power) * q, n);
  };

  // The first digit after the sign is the order and the second selects the grating record, so the
  // reflectance 0.7 of r-12 applies and not the 0.8 of r-1.
  const RaySegment reflected = outgoing("c r-12, 0, 0, 10, rc=-900, gf=600, r-1=0.8, r-12=0.7");
  // Order m adds m times lines per millimetre times wavelength to the sine, hence the minus here
  // and the plus for t+1 below, where the sum is also divided by the index.
  const double back = std::asin(std::sin(in) - 600 * wavelength);
  EXPECT_THAT(reflected.ang, IsCloseTo(-pi - back));
  EXPECT_THAT(reflected.power(), IsCloseTo(0.7));
  // The angles in and out differ, so the sum of both cosines replaces the usual 2 cos of a mirror.
  expect_order(reflected, 1., back, (std::cos(in) + std::cos(back)) / 900);

  const RaySegment transmitted = outgoing("d t+1, 0, 0, 40, rc=300, gf=400, t1=0.6\n + d, dx=20");
  const double on = std::asin((std::sin(in) + 400 * wavelength) / 1.5);
  EXPECT_THAT(transmitted.ang, IsCloseTo(on));
  expect_order(transmitted, 1.5, on, (1.5 * std::cos(on) - std::cos(in)) / 300);
}

TEST_F(TracedOptics, AnOrderThatCannotBeMadeStopsTheBeam) {
  const std::pair<std::string, std::string> cases[] = {
      {"r+2, 0, 0, 10, gf=600, r1=0.5", "No reflectance given for diffraction order 21 !"},
      {"r+1, 0, 0, 10, gf=1000, r1=0.5", "no propagating diffraction order +1 for incidence angle"},
      {"r+12, 0, 0, 10, gf=600, r1=0.5", "There is no grating record 2 at surface 1"},
      {"r+03, 0, 0, 10", "There is no grating record 3 at surface 1"},
  };
  for (const auto& [grating, message] : cases) {
    EXPECT_THAT(trace_complaints("b -100, 0, 0.5\nc " + grating), HasSubstr(message));
    // Only the incoming segment is on record, so no ray was started with a made-up strength or
    // direction.
    EXPECT_EQ(records().irn, 1);
  }
}

class ThermalLens : public TracerTest {
 protected:
  void SetUp() override {
    TracerTest::SetUp();
    bl_set({.abs = {0.002}, .tlc = {0.001}, .tlt = 2});
    // The layout is only read here; each test traces it with its own settings. The two beams enter
    // from opposite sides, 100 and 50 behind their waists.
    read(R"(b 0, 0, 0.5, p=10
            b 180, 0, 0.5, ag=180, p=4
            d t, 100, 0, 10    # Front>
            + t, dx=30         # Back>
            c d, 200, 0, 10    # End>)");
  }

  /// The refractive power of the heat from a beam that enters the plate `distance` behind its
  /// waist.
  static double heat_power(double watts, double distance) {
    // This is the squared radius, without pi. The 30 mm of glass count as 30 / 1.5 = 20 for the
    // spreading of the beam but as 30 for absorption, 0.002 * 30 = 0.06.
    const auto area = [&](double z) { return std::pow(radius_of(waist(0.5) + distance + z), 2); };
    const double mean_area = (area(0) + 4 * area(10) + area(20)) / 6;  // Exact for a parabola.
    return 2 * 0.001 * watts * (1 - std::exp(-0.06)) / mean_area;
  }
};

TEST_F(ThermalLens, AbsorbedPowerFocusesTheBeamWithoutAJumpInItsGouyPhase) {
  const std::vector<Row> rows = traced_rows("pa pw tlt tls Gp2");
  const double power = heat_power(10, 100);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[1].at("pw"), IsCloseTo(10 * std::exp(-0.06)));
  EXPECT_THAT(rows[1].at("pa"), IsCloseTo(10 - 10 * std::exp(-0.06)));
  EXPECT_THAT(rows[1].at("tls"), IsCloseTo(1 / power));
  // The lens bends the wavefront but adds no phase at the back surface, so the value is that of
  // the unheated way, 100 + 20. As the beam is round, the two halves add up to one full
  // arctangent.
  EXPECT_THAT(rows[1].at("Gp2"), IsCloseTo(std::atan(120 / waist(0.5).imag()) / degree));
  // The whole thermal lens sits at the back surface of the plate: 120 before it and 70 after it.
  const Complex q = space(70) * thin_lens(power) * space(120) * waist(0.5);
  expect_beam(hit_on("# End"), q, q);

  // After a reset the same trace must give identical rows, so no heat may be carried over.
  bl_reset();
  EXPECT_EQ(traced_rows("pa pw tlt tls Gp2"), rows);
}

TEST_F(ThermalLens, ALaterBeamSeesTheHeatOfBoth) {
  bl_set({.tlt = 1});
  bl_trace();
  // With tlt=1 the first beam passes as through a cold plate: 100 + 20 + 70 = 190.
  expect_beam(hit_on("# End"), waist(0.5) + 190., waist(0.5) + 190.);
  // The second beam follows without a reset in between, so the heat of the first is still there
  // and the two refractive powers add.
  EXPECT_THAT(traced_rows("tlt", 2).at(1).at("tlt"),
              IsCloseTo(1 / (heat_power(10, 100) + heat_power(4, 50))));
}

}  // namespace
