// Interferences and cavities against closed-form optics.

#include <cstdio>
#include <random>

#include "support/table.hpp"
#include "support/trace_checks.hpp"

namespace {

using namespace beamlay;
using namespace support;
using testing::HasSubstr;
using Interference = TracerTest;
using Cavity = TracerTest;

// Layout lengths are in millimetres, so dividing this by the optical length of a round trip gives
// hertz: a round trip of 1000 mm has a free spectral range of 299.8 MHz.
constexpr double speed_of_light = 299'792'458e3;  // In mm/s.

/// The amplitude that a lossless cavity reflects, for amplitude reflectances `r1` and `r2`.
Complex airy_reflection(double r1, double r2, double cycles) {
  // `cycles` is the round-trip phase in whole turns counted from resonance, so integers are
  // equivalent. At 0 the result is (r1 - r2) / (1 - r1 r2), which vanishes for equal mirrors; at
  // 0.5 both signs turn to plus and the reflection is at its strongest.
  const Complex turn = std::polar(r2, 2 * pi * cycles);
  return (r1 - turn) / (1. - r1 * turn);
}

// `g` is the amplitude left after one round trip. The intensity 1 / |1 - g exp(i phi)|^2 falls to
// half where sin(phi / 2) = (1 - g) / (2 sqrt(g)), and the finesse is 2 pi over the full width 2
// phi. For g = sqrt(0.9 * 0.99) = 0.9439 this gives 54.4. Below g = 0.1716 the arcsine has no real
// value, so callers with weak mirrors must check first.
double finesse_of(double g) {
  return pi / (2 * std::asin((1 - g) / (2 * std::sqrt(g))));
}

/// Mirrors of radius 1000 and 2000, 500 apart. `first` and `second` are further keys for them.
std::string two_mirrors(const std::string& first, const std::string& second = "ag=0") {
  return "b 0, 0, 0.5\n"
         "c c(r)ts(t)r, 100, 0, 10, rc=1000, r=0.9, " +
         first +
         " # M1>\n"
         "c str, 600, 0, 10, rc=-2000, r=0.99, " +
         second +
         " # M2>\n"
         "c d, 700, 0, 10 # Transmitted\n"
         "c d, -50, 0, 10 # Reflected\n";
}

// Both routes to the right-hand detector have one reflection and one transmission at the
// splitters. Counting 90 degrees for a reflection without a given phase, the route over the mirror
// with r=1<150 gathers 90 + 150 = 240 degrees and the other 90 + 90 = 180, hence the 60 degrees in
// the fringe term.
TEST_F(Interference, TheOutputsOfAMachZehnderAddUpToItsInput) {
  bl_set({.prt = "nwe"});
  read(R"(b 0, 0, 0.5, p=2
          c str, 100, 0, 10, ag=-45, r=0.3
          c r, 100, 100, 10, ag=-45, r=1<150
          c r, 200, 0, 10, ag=-45
          c i(tr)s(t)r, 200, 100, 10, ag=-45, r=0.6
          c d, 300, 100, 10          # Right
          c d, 200, 200, 10, ag=90   # Up)");
  const Terminal terminal = capture([] { bl_trace(); });
  const double fringe = 2 * std::sqrt(0.3 * 0.7 * 0.6 * 0.4) * std::cos(60 * degree);
  // In numbers, 2 * (0.12 + 0.42 + 0.2245) = 1.529 goes to the right. The remaining 0.471 must
  // leave upwards, which the next check covers through the sum.
  EXPECT_THAT(hit_on("# Right").power(), IsCloseTo(2 * (0.3 * 0.4 + 0.7 * 0.6 + fringe)));
  EXPECT_THAT(hit_on("# Right").power() + hit_on("# Up").power(), IsCloseTo(2));
  EXPECT_EQ(hit_on("# Right").par, 3);
  EXPECT_EQ(hit_on("# Right").partner, 5);
  // The report compares the reflected ray 5 with the transmitted ray 3: 180 - 240 degrees is 300
  // after wrapping, and the powers 0.84 and 0.24 have the ratio 3.5, a deviation of 2.5 from
  // equality.
  EXPECT_THAT(terminal.out, HasSubstr("*** Interference of ray segment 5r with 3t at surface 4.  "
                                      "Phase difference: 300.0E+0\n"
                                      "*** Deviations:  Rel. power =  2.500E+0,"));
  EXPECT_EQ(terminal.err, "");
}

TEST_F(Interference, ABeamWaitsForOneOfALaterTraceButNotBeyondAReset) {
  // One beam meets the coating from outside, the other through the glass, at the same point.
  bl_set({.tlt = 1});  // The silent run must leave the waiting beam alone.
  trace(R"(b 0, 0, 0.5
           b 150, 0, 0.5, ag=180, p=4
           d i(rt)s(r)t, 100, 0, 10, r=0.5, t=0.5<90
           + t, dx=10
           c d, -50, 0, 10  # Left
           c d, 200, 0, 10  # Right)");
  // The trace before this one left the first beam waiting at the coating. Only now does its
  // partner arrive from the right, so the order of the two traces matters.
  bl_trace({.ib = 2});
  // With a phase of 0 for r and 90 degrees for t the two add in quadrature.
  EXPECT_NEAR(std::abs(hit_on("# Left").a - Complex(1., 2.) / std::sqrt(2.)), 0., 1e-12);
  // The beams have amplitudes 1 and 2, as their powers are 1 and 4, and the splitter halves the
  // power. Each output then carries 5 / 2, so the two together hold the 5 that went in.
  EXPECT_NEAR(std::abs(hit_on("# Right").a - Complex(2., 1.) / std::sqrt(2.)), 0., 1e-12);
  // The combined beam takes its shape from the first beam: 100 + 90 in air and 10 / 1.5 in glass.
  // The second beam would have 130 + 20 / 1.5 instead, since it crosses the plate twice.
  expect_beam(hit_on("# Right"), waist(0.5) + 190. + 10 / 1.5, waist(0.5) + 190. + 10 / 1.5);

  // The first reset starts afresh, the trace leaves the first beam waiting again, and the second
  // reset must discard it. The second beam then finds no partner and ends at the coating after two
  // segments, one in air and one in glass.
  bl_reset();
  bl_trace();
  bl_reset();
  EXPECT_EQ(capture([] { bl_trace({.ib = 2}); }).err, "");
  EXPECT_EQ(records().irn, 2);
  EXPECT_LT(model().bm(1).seg.first, 0);
}

TEST_F(Cavity, TwoCurvedMirrorsGiveTheTextbookModeForAnyNumberOfTestCycles) {
  // With the stability parameters g1 = 0.5 and g2 = 0.75, g1 g2 = 0.375 lies between 0 and 1, so a
  // mode exists. The formulas below are the standard ones for two mirrors at the distance 500.
  const double g1 = 1 - 500. / 1000;
  const double g2 = 1 - 500. / 2000;
  const double scale = 500 * wavelength / pi;
  const double w0 = std::sqrt(scale * std::sqrt(g1 * g2 * (1 - g1 * g2)) / (g1 + g2 - 2 * g1 * g2));
  const double w1 = std::sqrt(scale * std::sqrt(g2 / (g1 * (1 - g1 * g2))));
  // This comes to -375: measured from the waist, M1 lies 375 upstream, which puts the waist at x =
  // 475 between the mirrors.
  const double z1 = -500 * g2 * (1 - g1) / (g1 + g2 - 2 * g1 * g2);
  const double one_way_gouy = std::acos(std::sqrt(g1 * g2));
  const Complex mode = waist(w0) + z1;
  const Complex injected = waist(0.5) + 100.;
  // This is the power coupling of two round Gaussian beams, taken at M1, where the injected beam
  // is 100 past its waist. Each plane contributes the square root of it, which is why the check
  // per plane below uses std::sqrt(overlap).
  const double overlap = 4 * mode.imag() * injected.imag() / std::norm(mode - std::conj(injected));
  const double g = std::sqrt(0.9 * 0.99);

  // The expected values do not depend on `nic`, so a result that drifts with the number of cycles
  // fails here.
  for (const std::string nic : {"0", "1", "2"}) {
    SCOPED_TRACE(nic);
    trace(two_mirrors("nic=" + nic));
    const CavityData& cavity = cavities(bl_cavity("M1"));
    EXPECT_THAT(cavity.fsr, IsCloseTo(speed_of_light / 1000));
    EXPECT_THAT(cavity.fin, IsCloseTo(finesse_of(g)));
    EXPECT_THAT(cavity.bw, IsCloseTo(speed_of_light / 1000 / finesse_of(g)));
    for (const Plane p : kPlanes) {
      EXPECT_THAT(cavity.w0[p], IsCloseTo(w0));
      EXPECT_THAT(cavity.w1[p], IsCloseTo(w1));
      EXPECT_THAT(cavity.z1[p], IsCloseTo(z1));
      EXPECT_THAT(cavity.C1[p], IsCloseTo(1. / 1000));
      EXPECT_THAT(cavity.gp[p], IsCloseTo(one_way_gouy));
      // One free spectral range corresponds to a one-way phase of pi, so 52.24 degrees become
      // 52.24 / 180 * 299.8 MHz = 87.0 MHz.
      EXPECT_THAT(cavity.dnu[p], IsCloseTo(one_way_gouy / pi * speed_of_light / 1000));
      EXPECT_THAT(cavity.mm[p], IsCloseTo(std::sqrt(overlap)));
    }
    // On resonance the transmission is T1 T2 / (1 - g)^2 = 0.1 * 0.01 / 0.05607^2 = 0.318, and
    // only the part of the input that overlaps with the mode takes part.
    EXPECT_THAT(hit_on("# Transmitted").power(), IsCloseTo(overlap * 0.001 / std::pow(1 - g, 2)));
    // The light that leaves has the shape of the cavity mode and not of the injected beam; 600 is
    // the way from M1 at 100 to the detector at 700.
    expect_beam(hit_on("# Transmitted"), mode + 600., mode + 600.);
    // Input, reflection, the two ways inside and the transmitted beam make five segments, whatever
    // `nic` is, so the test cycles must leave none behind.
    EXPECT_EQ(records().irn, 5);
  }
}

TEST_F(Cavity, PowersFollowTheAiryFormulasAtAnyDetuning) {
  // Left to itself (mct 1), this cavity is half a cycle off resonance.
  for (const auto& [mct, offset] : {std::pair{"2", 0.}, {"1", 0.5}}) {
    for (const double dtu : {0., 0.01, 0.25, 0.5, -0.3}) {
      SCOPED_TRACE(dtu);
      trace(two_mirrors(std::string("mct=") + mct + ", dtu=" + std::to_string(dtu)));
      const double reflected =
          std::norm(airy_reflection(std::sqrt(0.9), std::sqrt(0.99), dtu + offset));
      EXPECT_THAT(hit_on("# Reflected").power(), IsCloseTo(reflected));
      // Mirrors without absorption send on what they do not reflect. No mode overlap enters here,
      // unlike in the test above, whose layout leaves `mct` out.
      EXPECT_THAT(hit_on("# Transmitted").power(), IsCloseTo(1 - reflected));
    }
  }
}

TEST_F(Cavity, ASolidEtalonLosesPowerOnBothWaysOfEachRoundTrip) {
  bl_set({.abs = {0.001}});
  trace(R"(b 0, 0, 0.5
           d c(r)ts(t)r, 100, 0, 10, rc=300, r=0.9, mct=2, nic=1  # In
           + str, dx=40, r=0.95
           c d, 200, 0, 10  # Transmitted)");
  // The power falls by exp(-0.001 * 40) on one way through the glass. A round trip loses that
  // twice in power, hence once in amplitude, so the same factor serves `g` and the single pass to
  // the back in the transmitted power.
  const double one_way = std::exp(-0.04);
  const double g = std::sqrt(0.9 * 0.95) * one_way;
  const CavityData& cavity = cavities(bl_cavity("In"));
  EXPECT_THAT(cavity.fin, IsCloseTo(finesse_of(g)));
  // The round trip is 2 * 40 mm of glass with index 1.5, optically 120 mm.
  EXPECT_THAT(cavity.fsr, IsCloseTo(speed_of_light / 120));
  // The flat back mirror unfolds the round trip into one stretch of 80 in glass. The curved front,
  // reflecting inside the medium, has the power 2 n / R = 3 / 300.
  EXPECT_THAT(cavity.w1.t,
              IsCloseTo(radius_of((thin_lens(2 * 1.5 / 300) * space(80, 1.5)).eigenmode())));
  EXPECT_THAT(hit_on("# Transmitted").power(), IsCloseTo(0.005 * one_way / std::pow(1 - g, 2)));
}

TEST_F(Cavity, OnlyTheCirculatingPowerOfTheLastPassHeats) {
  // The beam is so wide that it keeps its radius.
  bl_set({.abs = {0.001}, .tlc = {0.002}, .tlt = 1});
  read(R"(b 0, 0, 5
          d c(r)ts(t)r, 100, 0, 10, rc=1e9, r=0.9, mct=2, nic=2
          + r, dx=40  # Back>
          c d, -50, 0, 10  # Reflected)");
  // The back mirror lets nothing out, so the power missing from the reflection is what the plate
  // absorbed. On resonance that is about 0.98, and the focal length w^2 / (2 * 0.002 * absorbed)
  // about 6370 mm. Heat added up over the test cycles as well would make it shorter.
  const double lens = traced_rows("tlt").at(0).at("tlt");
  const double absorbed = 1 - hit_on("# Reflected").power();
  EXPECT_THAT(lens, IsCloseTo(5 * 5 / (2 * 0.002 * absorbed), 1e-4));
}

TEST_F(Cavity, TheTwoPlanesOfARingDiffer) {
  // An equilateral triangle with sides of 200; all angles of incidence are 30 degrees.
  trace(R"(b -100, 0, 0.3
           c c(r)ts(t)r, 0, 0, 10, ag=30, r=0.95, nic=1  # In
           c r, 200, 0, 10, ag=-30, r=0.99
           c r, 100, 173.205080756888, 10, ag=90, rc=-1000)");
  const double cosine = std::cos(30 * degree);
  const CavityData& cavity = cavities(bl_cavity("In"));
  for (const auto& [p, power] :
       {std::pair{Plane::tangential, 2 / (1000 * cosine)}, {Plane::sagittal, 2 * cosine / 1000}}) {
    // Read from right to left: from the entrance mirror over 400 to the curved mirror, then 200
    // back. Oblique incidence splits the mirror's power by plane, 2 / (R cos) against 2 cos / R.
    const Abcd round_trip = space(200) * thin_lens(power) * space(400);
    EXPECT_THAT(cavity.z0[p], IsCloseTo(round_trip.eigenmode().imag()));
    // By symmetry the waist lies opposite the curved mirror, halfway between the two flat ones, so
    // it is 100 past the entrance in both planes.
    EXPECT_THAT(cavity.z1[p], IsCloseTo(-100));
    // The half trace is the cosine of the phase of the whole ring, and the expected value is half
    // that phase. Tangentially 1 - 600 * 0.0023094 / 2 = 0.307, so the ring has 72.1 degrees and
    // the expected value is 36.1.
    EXPECT_THAT(cavity.gp[p], IsCloseTo(std::acos((round_trip.a + round_trip.d) / 2) / 2));
  }
  EXPECT_THAT(cavity.fsr, IsCloseTo(speed_of_light / 600));
  EXPECT_THAT(cavity.er, testing::Each(testing::DoubleNear(0., 1e-9)));
}

TEST_F(Cavity, TheEigenrayJoinsTheCentresOfCurvature) {
  trace(two_mirrors("nic=3", "ag=0.005"));
  // A ray that returns on itself must meet both mirrors at right angles, so it runs through both
  // centres of curvature. M1 at 100 has its centre at 1100; the tilt swings the centre of M2
  // around its apex at 600.
  const Complex centre1 = 1100.;
  const Complex centre2 = 600. - std::polar(2000., 0.005 * degree);
  const double direction = std::arg(centre1 - centre2);
  const CavityData& cavity = cavities(1);
  EXPECT_THAT(cavity.er[0], IsCloseTo(1000 * std::sin(direction), 1e-7));
  EXPECT_THAT(cavity.er[1], IsCloseTo(-direction / degree, 1e-7));
  EXPECT_THAT(cavity.er[2], IsCloseTo(direction / degree, 1e-7));
  EXPECT_NEAR(cavity.dpos, 0., 1e-10);
  // The line crosses the axis at the first centre, x = 1100, and the detector at 700 lies 400
  // before it. With a slope of 0.0000698 the height there is -0.028.
  EXPECT_THAT(hit_on("# Transmitted").y2, IsCloseTo(-400 * std::tan(direction), 1e-7));
}

TEST_F(Cavity, AnInnerCavityIsTheEndMirrorOfTheOuterOne) {
  read(R"(b 0, 0, 0.5
          c c(r)ts(t)r, 100, 0, 10, rc=3000, r=0.8, mct=2, nic=1   # Outer>
          c c(r)ts(t)r, 400, 0, 10, r=0.9, mct=2, nic=1, dtu=0.02  # Inner>
          c str, 900, 0, 10, rc=-2000, r=0.99                      # End>
          c d, 1000, 0, 10   # Transmitted
          c d, -50, 0, 10    # Reflected)");
  std::vector<double> segments;
  for (const Row& row : traced_rows("rs")) segments.push_back(row.at("rs"));
  EXPECT_THAT(segments, testing::ElementsAre(1, 2, 3, 4, 4, 5, 3, 5));

  // Seen from outside, the detuned inner cavity is a mirror with an amplitude reflectance of
  // 0.972. Its phase can be dropped because mct=2 holds the outer cavity on resonance, which
  // leaves 0 cycles for the second call and about 0.35 of the power reflected.
  const double inner = std::abs(airy_reflection(std::sqrt(0.9), std::sqrt(0.99), 0.02));
  const double reflected = std::norm(airy_reflection(std::sqrt(0.8), inner, 0.));
  EXPECT_THAT(hit_on("# Reflected").power(), IsCloseTo(reflected));
  EXPECT_THAT(hit_on("# Transmitted").power(), IsCloseTo(1 - reflected));
  // The outer cavity ends at the inner entrance mirror, 300 away. Lengths inside the inner cavity
  // do not count.
  EXPECT_THAT(cavities(1).fsr, IsCloseTo(speed_of_light / 600));
  // A flat mirror sits at the waist, where a curved mirror of radius R at the distance L demands a
  // Rayleigh range of sqrt(L (R - L)). Both cavities share the flat mirror at 400.
  EXPECT_THAT(cavities(1).z0.t, IsCloseTo(std::sqrt(300. * 2700)));
  EXPECT_THAT(cavities(2).z0.t, IsCloseTo(std::sqrt(500. * 1500)));
  EXPECT_EQ(cavities(2).lvl, 2);
}

TEST_F(Cavity, TheGouyPhaseOfARoundTripRunsOnThroughAnInnerCavity) {
  trace(R"(b 0, 0, 0.3
           c c(r)ts(t)r, 100, 0, 10, ag=45, r=0.9
           c c(r)ts(t)r, 300, 0, 4, ag=45, r=0.5, mct=2
           c s(t)r, 310, 0, 4, ag=-45, r=0.5
           c r, 310, 10, 4, ag=45
           c r, 300, 10, 4, ag=135
           c r, 600, 0, 10, ag=-45
           c r, 600, 100, 10, ag=45, rc=-4000
           c r, 100, 100, 10, ag=135)");
  // A ring of length L with one lens: cos(2 gp) = 1 - L / (2 f).
  const double f = 2000 * std::cos(45 * degree);
  // The sides 500, 100, 500 and 100 give 1200; the detour of 40 around the small inner ring must
  // not enter. With f = 1414 the cosine is 0.576, so the expected value is 27.4 degrees.
  EXPECT_THAT(cavities(1).gp.t, IsCloseTo(std::acos(1 - 1200 / (2 * f)) / 2));
}

TEST_F(Cavity, ARecycledMichelsonWithArmCavitiesKeepsItsPower) {
  trace(R"(b 0, 0, 0.5
           c c(r)ts(t)r, 100, 0, 10, rc=3000, r=0.8, mct=2, nic=1
           c [s(t)r]i(rt)s(r)t, 200, 0, 10, ag=-45
           c r, 200, 100, 10, ag=45, r=1<30
           c c(r)ts(t)r, 100, 100, 10, ag=180, r=0.9, mct=2
           c r, -400, 100, 10, ag=180, rc=-2000
           c c(r)ts(t)r, 400, 0, 10, r=0.9, mct=2
           c r, 900, 0, 10, rc=-2000
           c d, 200, -100, 10, ag=90  # Dark
           c d, -50, 0, 10            # Reflected)");
  // The folding mirror puts 60 degrees between the arms, and the splitter 180.
  const double reflected = std::norm(airy_reflection(std::sqrt(0.8), std::sin(30 * degree), 0.));
  EXPECT_THAT(hit_on("# Reflected").power(), IsCloseTo(reflected));
  EXPECT_THAT(hit_on("# Dark").power(), IsCloseTo(1 - reflected));
}

TEST_F(Cavity, ReportsItsPassesAndResults) {
  bl_set({.ipctl = 1, .prt = "nwe"});
  read(two_mirrors("nic=1"));
  const std::string out = capture([] { bl_trace(); }).out;
  // With nic=1 the group of three test cycles runs once and is repeated once, so each heading
  // appears twice but the repetition is announced once.
  for (const std::string pass : {"First", "Second", "Third"}) {
    EXPECT_EQ(count_of(out, "*** " + pass + " test cycle to evaluate data of cavity 1:"), 2);
  }
  EXPECT_EQ(count_of(out, "*** Repetition"), 1);
  EXPECT_EQ(count_of(out, "*** Final cycle for cavity 1:"), 1);
  EXPECT_THAT(out, HasSubstr("FSR = 299.8E+6,  Bandwidth = 5.508E+6,  Finesse = 54.4\n"));
  // The reflectance asked for is that of M2, 0.99: without other losses, the reflection on
  // resonance vanishes when both mirrors are equal.
  EXPECT_THAT(out, HasSubstr("requires:  r = 990.000E-3,  t = 10.0000E-3\n"));
  EXPECT_THAT(out, HasSubstr("Gouy phase of cavity 1:  52.24 + 52.24 = 104.48\n"));
}

TEST_F(Cavity, ReportsShowAtLeastThreeSignificantDigits) {
  bl_set({.prt = "nwe"});
  for (const int nsdc : {1, 2, 3}) {
    SCOPED_TRACE(nsdc);
    bl_set({.nsdc = nsdc});
    // A thin lens of f = 260 in glass of index 1.5 has c = 1 / (f (n - 1)).
    const Terminal terminal = capture([] {
      // The layout must be read inside the capture, since the curvature `ct` is printed while
      // reading. It is 1 / (260 * 0.5) = 7.69E-3.
      read_layout(two_mirrors("nic=1") + "d t, 800, 0, 5, c=0, f=260 # Lens\n+ t, dm=150");
      bl_trace();
    });
    EXPECT_EQ(terminal.err, "");
    for (const char* part :
         {"ct = +7.69E-3 1/mm", "dp2t =+150.E0 mm", "FSR = 300.E+6,  Bandwidth = 5.51E+6",
          "R1 =  1.00E+3", "  404.9E-3"}) {  // The table keeps its own precision.
      EXPECT_THAT(terminal.out, HasSubstr(part));
    }
  }
  // A request far beyond the precision of a double must still print usable digits. Only the start
  // of the number is compared, so further digits may follow.
  bl_set({.nsdc = 70});
  EXPECT_THAT(capture([] { read_layout("d t, 50, 0, 5, c=0, f=260\n+ t, dm=150"); }).out,
              HasSubstr("ct = +7.692307692307692"));
}

TEST_F(Cavity, ALosslessRoundTripHasAnInfiniteRealEnhancement) {
  // The beam starts between two perfect mirrors and is held on resonance: g = 1.
  EXPECT_THAT(trace_complaints("b 300, 0, 0.5\n"
                               "c c(r)r, 600, 0, 10, rc=-2000, r=1, mct=2 # M2\n"
                               "c r, 100, 0, 10, rc=1000, r=1 # M1"),
              HasSubstr("No loss in cavity #1! Resonance enhancement ignored."));
  const CavityData& cavity = cavities(1);
  const double infinity = std::numeric_limits<double>::infinity();
  // 1 / (1 - g) divides by zero here, and a plain complex division can yield NaN parts. The
  // infinity must be real with a zero imaginary part.
  EXPECT_EQ(cavity.enh, Complex(infinity, 0.));
  EXPECT_EQ(cavity.fin, infinity);
  EXPECT_EQ(cavity.bw, 0.);
  for (const double value :
       {cavity.phi,   cavity.fsr,   cavity.gp.t,  cavity.gp.s, cavity.w0.t,  cavity.w0.s,
        cavity.w1.t,  cavity.w1.s,  cavity.z0.t,  cavity.z0.s, cavity.z1.t,  cavity.z1.s,
        cavity.C1.t,  cavity.C1.s,  cavity.mm.t,  cavity.mm.s, cavity.dnu.t, cavity.dnu.s,
        cavity.er[0], cavity.er[1], cavity.er[2], cavity.dpos, cavity.dang}) {
    EXPECT_FALSE(std::isnan(value));
  }
  // The infinite enhancement is left out of the beam itself, which keeps its input power of 1.
  EXPECT_THAT(hit_on("# M1").power(), IsCloseTo(1.));
}

/// A cavity in which the beam starts: two mirrors face each other, or more stand at the corners of
/// a regular polygon. The first mirror that the beam meets starts the cavity. Each has the power
/// reflectance `r` and the phase in degrees of `phases`; `keys` go to the first.
std::string cavity_of_mirrors(const std::vector<double>& phases, double r,
                              const std::string& keys) {
  // Seventeen significant digits carry a double through the text unchanged, so the layout adds no
  // rounding of its own to phases that are to sum to whole cycles.
  const auto mirror = [&](std::size_t k, double x, double y, double ag) {
    char line[200];
    std::snprintf(line, sizeof line, "c %s, %.17g, %.17g, 10, ag=%.17g, r=%.17g<%.17g%s\n",
                  k == 0 ? "c(r)r" : "r", x, y, ag, r, phases[k], k == 0 ? keys.c_str() : "");
    return std::string(line);
  };
  if (phases.size() == 2) return "b 300, 0, 0.5\n" + mirror(0, 600, 0, 0) + mirror(1, 100, 0, 0);
  const double n = static_cast<double>(phases.size());
  const auto corner = [&](double k) { return std::polar(300., 2 * pi * k / n); };
  // The beam starts halfway along the side from corner 0 to corner 1, so mirror k stands at corner
  // k + 1 and the last one at corner 0.
  const Complex start = (corner(0) + corner(1)) / 2.;
  char beam[100];
  std::snprintf(beam, sizeof beam, "b %.17g, %.17g, 0.5, %.17g\n", start.real(), start.imag(),
                std::arg(corner(1) - corner(0)) / degree);
  std::string layout = beam;
  for (std::size_t k = 0; k < phases.size(); ++k) {
    const double at = static_cast<double>(k) + 1;
    // The normal halves the turn from one side to the next.
    const Complex in = corner(at) - corner(at - 1);
    const Complex out = corner(at + 1) - corner(at);
    // The difference of the unit vectors points along the mirror's normal. For four mirrors the
    // beam reaches (0, 300) at 135 degrees and leaves at 225, which gives a normal of -90 degrees,
    // towards the centre.
    const double normal = std::arg(out / std::abs(out) - in / std::abs(in)) / degree;
    layout += mirror(k, corner(at).real(), corner(at).imag(), normal);
  }
  return layout;
}

TEST_F(Cavity, ARoundTripWithinRoundingOfResonanceIsOnResonance) {
  bl_set({.prt = "we"});
  // The fixed seed repeats the same trials from run to run, and the traced layout is shown with a
  // failure.
  std::mt19937 random(5);
  const auto pick = [&](int least, int most) {
    return std::uniform_int_distribution(least, most)(random);
  };
  const double infinity = std::numeric_limits<double>::infinity();
  for (int trial = 0; trial < 300; ++trial) {
    // Phases that make whole cycles: equal shares, halves of a degree, or any.
    const int mirrors = pick(2, 8);
    std::vector<double> phases(mirrors);
    const int cycles = pick(-2, 3);
    const int way = pick(0, 2);
    double sum = 0.;
    for (double& phase : phases) {
      phase = way == 0   ? 360. * cycles / mirrors
              : way == 1 ? 0.5 * pick(-1440, 1440)
                         : std::uniform_real_distribution(-720., 720.)(random);
      sum += phase;
    }
    // The last mirror takes up what is missing to whole cycles. The sum is then right only to
    // rounding, which is the case under test.
    if (way > 0) phases.back() += 360. * cycles - sum;
    // On resonance, beside it, or well off it, by the mirrors or by the detuning.
    const double offsets[] = {0., 0., 0., 1e-6, -2e-5, 0.3, 90., 180.};
    const double off = offsets[pick(0, 7)];
    const int mct = pick(1, 3);
    // Under mct=1 the offset goes into the first mirror's phase; otherwise it is part of the
    // detuning, in cycles, so 90 degrees become 0.25. The whole cycles added at random must make
    // no difference.
    const double dtu = mct == 1 ? pick(-1, 2) : pick(-1, 2) + off / 360;
    if (mct == 1) phases[0] += off;
    const double r = pick(0, 1) == 0 ? 1. : std::uniform_real_distribution(0.5, 0.9999)(random);
    char keys[80];
    std::snprintf(keys, sizeof keys, ", mct=%d, dtu=%.17g", mct, dtu);
    const std::string layout = cavity_of_mirrors(phases, r, keys);
    SCOPED_TRACE(layout);
    const std::string complaints = trace_complaints(layout);
    const CavityData& cavity = cavities(1);

    // The round trip meets each mirror once.
    const double g = std::pow(std::sqrt(r), mirrors);
    const double turn = 2 * pi * dtu + (mct == 1 ? off * degree : 0.);
    // What the mirrors alone give.
    EXPECT_NEAR(wrapped(cavity.phi - (mct == 1 ? off * degree : 0.)), 0., 1e-12);
    const bool lossless = r == 1;
    EXPECT_EQ(count_of(complaints, "No loss in cavity #1!"), lossless ? 1 : 0) << complaints;
    if (lossless) {
      EXPECT_EQ(cavity.fin, infinity);
      EXPECT_EQ(cavity.bw, 0.);
    }
    // Infinity is due only on resonance. An offset of 1e-6 degrees is 1.7e-8 radians and must give
    // a finite enhancement of about 5.7e7, so rounding errors have to be told apart from small
    // real offsets.
    if (lossless && off == 0) {
      EXPECT_EQ(cavity.enh, Complex(infinity, 0.));
    } else {
      const Complex enh = 1. / (1. - std::polar(g, turn));
      // The tolerance is relative, because close to resonance the rounding of the phase is
      // magnified: an error of 1e-15 radians beside an offset of 1.7e-8 already changes the result
      // by some 1e-7.
      EXPECT_NEAR(std::abs(cavity.enh - enh), 0., 1e-6 * std::abs(enh)) << cavity.enh;
    }
    // Weak mirrors leave the finesse undefined: eight with r = 0.5 give g = 0.0625 and an arcsine
    // argument of 1.875.
    if (!lossless && (1 - g) / (2 * std::sqrt(g)) <= 1) {
      EXPECT_THAT(cavity.fin, IsCloseTo(finesse_of(g)));
    }
  }
}

TEST_F(Cavity, FaultyCavitiesAreReported) {
  bl_set({.prt = "nwe"});
  // The huge `nic` makes the first two cases end in reasonable time only if the repetitions stop
  // early. In the second, rc=-500.01 at a distance of 500 is just inside the stable range, while
  // rc=-400 gives 1 - 500 / 400 = -0.25, outside it.
  const struct {
    std::string first, second, message;
  } cases[] = {
      {"c(r)ts(t)r, nic=2000000000", "r", "Mode of Cavity 1 undefined!"},
      {"c(r)ts(t)r, nic=2000000000", "r, rc=-500.01", "Repetition 100 of"},
      {"c(r)ts(t)r", "r, rc=-400", "Cavity 1 unstable!"},
      {"c(r)ts(t)r", "r, ag=0.2", "Light path of cavity 1 badly aligned"},
      {"c(r)ts(t)r, r=1", "r", "No light in cavity #1!"},
      {"c(n)ts(t)r, mct=0", "r", "No interference of ray segment 3 leaking out of cavity 1!"},
      {"c(r)", "r", "Incomplete action string for surface 1 (\"\") starting cavity 1!"},
      {"{c(r)t}", "r", "Cavity nested in itself or too deeply at surface 1"},
      {"c(r)ts(t)r", "r, ag=30", "Light path of cavity 1 not closed!"},
  };
  for (const auto& [first, second, message] : cases) {
    read("b 0, 0, 0.5\nc " + first + ", x=100, y=0, rd=10\nc " + second + ", x=600, y=0, rd=10");
    const Terminal terminal = capture([] { bl_trace(); });
    EXPECT_THAT(terminal.out + terminal.err, HasSubstr(message));
  }
  // This reads the cavity left by the last case, whose path does not close. A case appended to the
  // table would change what is checked here.
  EXPECT_EQ(cavities(1).dpos, kLargest);
}

}  // namespace
