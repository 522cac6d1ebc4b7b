// Beams, origins, settings, includes with their parameters, and restarts.

#include <string>

#include "support/reader_checks.hpp"

namespace beamlay {
namespace {

using support::IsAt;
using support::read_layout;
using support::write_file;
using testing::DoubleEq;
using testing::FieldsAre;
using testing::HasSubstr;

// Feeds short layout texts to the reader and checks the beams, surfaces, media and settings that
// end up in the shared model and state. Expected positions are in millimetres, with units,
// magnification and the current origin already applied. The include tests first write files or
// bind a character array and then read a text that names them, so the order of these calls
// matters. For input that is refused, the tests look for the message.
class ReaderLines : public support::ReaderTest {
 protected:
  static const InputBeam& bm(int ib) { return model().bm(ib); }
  static Point start(int ib) { return {bm(ib).x, bm(ib).y}; }
};

using Includes = ReaderLines;

// With cm as the unit, lengths grow tenfold and curvatures shrink tenfold: the fifth value of the
// first beam, 4, is a curvature and becomes 0.4, whereas rct=5 is a radius and becomes 1 / 50 =
// 0.02.
TEST_F(ReaderLines, BeamKeysByPositionAndPerPlane) {
  read(
      "x uni='cm rad'\n"
      "b 1, 2, 3, 0.5, 4, 1, 9, 5 # Laser\n"
      "b 0, 0, wt=1, ws=2, rct=5, cs=3, zt=6, zs=7");
  EXPECT_THAT(start(1), IsAt(10, 20));
  EXPECT_EQ(bm(1).ag, 0.5);
  EXPECT_THAT(bm(1).w, FieldsAre(30, 30));
  EXPECT_THAT(bm(1).c, FieldsAre(0.4, 0.4));
  EXPECT_THAT(bm(1).z, FieldsAre(50, 50));
  // The amplitude is the root of the power, so the seventh value, 9, gives 3.
  EXPECT_EQ(bm(1).a, 3.);
  EXPECT_EQ(bm(1).med, 1);
  EXPECT_EQ(bm(1).name, "# Laser");
  EXPECT_THAT(model().medu, testing::ElementsAre(1));
  EXPECT_THAT(bm(2).w, FieldsAre(10, 20));
  EXPECT_THAT(bm(2).c, FieldsAre(0.02, 0.3));
  EXPECT_THAT(bm(2).z, FieldsAre(60, 70));
  EXPECT_EQ(bm(2).a, 1.);
}

TEST_F(ReaderLines, UnusableBeamsAreDropped) {
  for (const auto& [line, message] : {std::pair{"b 0, 0, wt=1", "must be specified in both,"},
                                      {"b 0, 0, 0", "must not be <= zero!  Ignored."},
                                      {"b 0, 0, 1, p=-1", "must not be negative!  Ignored."}}) {
    EXPECT_THAT(complaints_about(line), HasSubstr(message));
    EXPECT_EQ(model().nb(), 0);
  }
}

// A new ag clears xr and yr, and a new yo clears the angle too, but xr leaves yr alone. The first
// line turns (2, 3) by 90 degrees into (-3, 2), so its origin is (7, 22) and the probe lands at
// (7, 23). After ag=180 the probe is simply (10 - 1, 20).
TEST_F(ReaderLines, AnOriginKeepsWhatItsLineDoesNotReset) {
  const std::string probe = "\nb 1, 0, 1\n";
  read("o 10, 20, 90, 2, 3" + probe + "o xr=5" + probe + "o ag=180" + probe + "o yo=7" + probe);
  EXPECT_THAT(start(1), IsAt(7, 23));
  EXPECT_THAT(start(2), IsAt(7, 26));
  EXPECT_THAT(start(3), IsAt(9, 20));
  EXPECT_THAT(start(4), IsAt(11, 7));
}

TEST_F(ReaderLines, SettingsAreScaledByTheUnitButNotByTheMagnification) {
  write_file("s", "x uni=cm, lam=1e-4, rix=(/1.6, 1.7/), abs=[ , 2], tlc=[3], wri='x2 y2', pri=''");
  read("i s, mag=5");
  const Settings& settings = state().settings;
  EXPECT_DOUBLE_EQ(settings.lambda_, 1e-3);
  // Without n, the list starts at om(2). Values left out of abs or tlc become 0, and an absorption
  // of 2 per cm is 0.2 per mm.
  EXPECT_THAT(model().om(2), FieldsAre(1.6, 0, DoubleEq(30)));
  EXPECT_THAT(model().om(3), FieldsAre(1.7, DoubleEq(0.2), 0));
  EXPECT_EQ(settings.wri, "x2 y2");
  EXPECT_FALSE(settings.reports.iprsd);
}

// Units stay with the data that set them: "outer" counts in mm although its includer uses cm, and
// the last beam is in cm again. The first "inner" has a magnification of 2 * 3 = 6 and an angle of
// 180 + 90 = 270 degrees, which takes its x = 1 to (0, -6) from (30, 0).
TEST_F(Includes, NestedRotationsAndMagnificationsCompose) {
  write_file("inner", "c r, 1, 0, 2, 10, rc=50");
  write_file("outer", "i inner, 10, 0, 90, 3\ni inner\no 1, 1\nb 0, 0, 1");
  read("o 100, 0, 90\nx uni=cm\ni outer, 0, 5, 90, 2\nb 1, 0, 1");
  // The data of "outer" start at (50, 0), turned by 180 degrees; the first "inner" at (30, 0).
  EXPECT_THAT(sf(1).apex(), IsAt(30, -6));
  EXPECT_DOUBLE_EQ(sf(1).ag, 280 * kRadiansPerDegree);
  EXPECT_DOUBLE_EQ(sf(1).rd, 12);
  EXPECT_DOUBLE_EQ(sf(1).c.s, 1. / 300);
  EXPECT_THAT(sf(2).apex(), IsAt(48, 0));
  EXPECT_THAT(start(1), IsAt(98, 2)) << "an origin line starts from the includer's origin";
  EXPECT_THAT(start(2), IsAt(100, 10));
}

// Values after % replace those of the p line, by position or by key, and an empty position leaves
// its value alone. As k is an integer, 7/2 gives 3.
TEST_F(Includes, ParametersAreOverriddenByNameOrPosition) {
  const CharArray mirror(128, {"p a=r, w1=1., k=2", "c @a, 0, 0, w1, sc=k"});
  bl_bind("mirror", mirror);
  read(
      "i mirror\n"
      "i mirror %t, 2*3 # label\n"
      "i mirror % k=7/2\n"
      "I mirror % , , 9");
  const auto values = [](int isf) { return std::tuple(sf(isf).act, sf(isf).rd, sf(isf).sc); };
  EXPECT_THAT(values(1), FieldsAre("r", 1, 2));
  EXPECT_THAT(values(2), FieldsAre("t", 6, 2));
  EXPECT_THAT(values(3), FieldsAre("t", 6, 3)) << "i keeps the values of the include before";
  EXPECT_THAT(values(4), FieldsAre("r", 1, 9)) << "I starts from the defaults";
  EXPECT_EQ(state().bound.bound_r.at("mirror_w1"), 1);
  EXPECT_THAT(complaints_about("I mirror % r, 1, 2, 3"),
              AllOf(HasSubstr("No parameter left for the value '3'"),
                    HasSubstr("at index 1 of input character array 'mirror'.")));
}

TEST_F(Includes, OutermostParameterLinesCountOnlyUntilSomeDataHaveEnded) {
  write_file("empty", "");
  read("p a=1., third=1./3.\ni empty % a=5.\np a=2.\nb a, 0, 1");
  // The include has ended by the time p a=2. is read, so that line no longer counts, and neither
  // does the p line of the next read.
  EXPECT_EQ(bm(1).x, 1);
  read("p a=3.\nb a, 0, 1");
  EXPECT_EQ(bm(1).x, 1);
  EXPECT_FATAL(read_layout("o third"), "Undefined name 'third'");
}

TEST_F(Includes, OnlyTheFirstComponentTakesTheLabelOfTheIncludeLine) {
  // The label names the first component of the data that its own line includes, not deeper ones.
  write_file("two", "c r, 0, 0, 1 # A\nc r, 1, 0, 1 # B");
  write_file("wrapper", "i two\ni two # Inner\nc r, 2, 0, 1 # C");
  read("i wrapper # Outer>@lc\ni two");
  std::string names;
  for (int isf = 1; isf <= model().ns(); ++isf) names.append(sf(isf).name()).append(" ");
  EXPECT_EQ(names, "A B Inner B Outer A B ");
  EXPECT_TRUE(sf(5).lflag);
  EXPECT_EQ(sf(5).lpos, "lc");
}

TEST_F(Includes, DataThatDefineTheirMediaWorkAtAnyDepth) {
  const std::string plate = "d t, 0, 0, 5\n+ t, dx=1\n";
  write_file("plain", plate);
  write_file("own",
             "x rix=[1.7]\nx n=2, rix=[1.8]\n" + plate + "i plain\nh t, 9, 0, 1, m=2\n+ t, dx=1");
  write_file("deeper", "x rix=[2.5]\ni own");
  read("x rix=[1.4]\ni plain\ni own\ni deeper\n" + plate);
  std::vector<double> indices;
  for (int icp = 1; icp <= model().noc(); ++icp) indices.push_back(model().medium_in(icp).rix);
  EXPECT_THAT(indices, testing::ElementsAre(1.4, 1.7, 1.7, 1.8, 1.7, 1.7, 1.8, 1.4));
}

TEST_F(Includes, FinishTheComponentBeforeThem) {
  write_file("empty", "");
  read("d t, 0, 0, 5\n+ t, dx=1\nI empty");
  // Two lines give two surfaces; the other two come from finishing the component.
  EXPECT_EQ(model().ns(), 4);
  EXPECT_FATAL(read_layout("c t, 0, 0, 5\nI empty\n+ t"), "primary surface missing!");
}

TEST_F(Includes, NeitherDepthNorFanOutCanRunAway) {
  const auto write_chain = [](int length, int includes) {
    for (int k = 1; k < length; ++k) {
      std::string text;
      for (int i = 0; i < includes; ++i) text += "i f" + std::to_string(k + 1) + "\n";
      write_file("f" + std::to_string(k), text);
    }
    write_file("f" + std::to_string(length), "b 0, 0, 1\n" + std::string(5000, '\n'));
  };
  write_chain(64, 1);
  read("i f1");
  EXPECT_EQ(model().nb(), 1);
  // This turns f64 from the last file into one that includes f65, which is why the message names
  // f64.
  write_chain(65, 1);
  EXPECT_FATAL(read_layout("i f1"),
               "deeper than 64 levels!\n     Found on line 1 of input file 'f64'");
  // A depth of 60 passes the level check, but two includes per file would read f60 2^59 times, so
  // a separate limit has to stop it.
  write_chain(60, 2);
  EXPECT_FATAL(read_layout("i f1"), "Repeated includes exceed");
}

TEST_F(ReaderLines, ASavedSegmentRestartsRelativeToTheLastOrigin) {
  read("d t, 10, 0, 5\n+ trd, dx=2 # Back");
  TraceRecords& trace = state().trace;
  trace.rs.set_bounds(0, 2);
  RaySegment& segment = trace.rs(2);
  segment.a = {0., 0.5};
  segment.cp = 1;
  segment.s2 = 2;
  segment.x2 = 12.;
  segment.ang = 0.25;
  segment.w2 = {1., 2.};
  segment.C2 = {3., 4.};
  trace.sr.append({.name = "# Back", .seg = 1});
  // The label occurs twice, and the restart uses the later entry with segment 2, the only one
  // filled in above. Its end at x = 12, turned by 90 degrees about the new origin (0, 100), gives
  // (0, 112).
  trace.sr.append({.name = "# Back", .seg = 2, .ipos = 3});

  int nb = 0;
  const auto restart = [&] { bl_input({"o 0, 100, 90"}, {.nb = &nb, .rsl = " # Back, none"}); };
  EXPECT_THAT(support::capture(restart).err, HasSubstr("found with label 'none'!"));
  ASSERT_EQ(nb, 1);
  EXPECT_THAT(start(1), IsAt(0, 112));
  EXPECT_DOUBLE_EQ(bm(1).ag, kPi / 2 + 0.25);
  EXPECT_EQ(bm(1).a, Complex(0., 0.5));
  EXPECT_THAT(bm(1).w, FieldsAre(1, 2));
  EXPECT_THAT(bm(1).c, FieldsAre(3, 4));
  EXPECT_EQ(bm(1).med, 1);
  EXPECT_EQ(bm(1).name, " # Back");
  EXPECT_EQ(sf(2).reading.ipos, 3);
}

}  // namespace
}  // namespace beamlay
