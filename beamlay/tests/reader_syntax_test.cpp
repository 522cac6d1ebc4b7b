// Sources, the syntax of lines, expressions, and what the reader says about bad ones.

#include <cstdio>
#include <string>
#include <utility>

#include "support/reader_checks.hpp"

namespace beamlay {
namespace {

using support::IsAt;
using support::read_layout;
using support::write_file;
using testing::HasSubstr;
using ReaderSyntax = support::ReaderTest;
using Expressions = support::ReaderTest;
using DataSources = support::ReaderTest;

// Drives the reader with good and bad text and checks both the resulting layout and the wording of
// its messages. Text reaches it as strings, braced lists, files or standard input, and the same
// line syntax and expression rules are tested throughout. Fatal faults are expected to end the
// call, while lesser errors must leave the reader able to take the next line. The last tests cover
// state that outlives a single call, such as open files, the beam count and the layout outline.
TEST_F(ReaderSyntax, SplitsLinesIntoParametersLabelAndComment) {
  read(
      "# comment\n\n  ! comment\n"
      "c, ,r,\t1, 2, 3, 90 # M1 ! not the label\n"
      "cx=4, y = 5, ac='t', rd9=6,, this is never read\n"
      "end\n"
      "nor is this");
  // A blank between two commas does not end the line, but the bare ",," does, and "end" stops the
  // whole text; so just two surfaces result.
  ASSERT_EQ(model().ns(), 2);
  EXPECT_THAT(sf(1).apex(), IsAt(1, 2));
  EXPECT_DOUBLE_EQ(sf(1).ag, kPi / 2);
  EXPECT_EQ(sf(1).label, "# M1");
  EXPECT_THAT(sf(2).apex(), IsAt(4, 5));
  EXPECT_EQ(sf(2).act, "t");
  EXPECT_EQ(sf(2).rd, 6);
  EXPECT_EQ(sf(2).nai, 0) << "only r and t heed a suffix";
}

TEST_F(ReaderSyntax, FatalFaultsSayWhereTheyAre) {
  // The index is 2 because the loop below puts a comment line in front of each case; comment lines
  // count too.
  const std::string place = " at index 2 of input character array";
  // Fits the messages that give the place in a sentence of their own. The others run the place
  // into their text, so their cases append it with their own punctuation.
  const std::string found = "\n     Found" + place + ".";
  const std::pair<std::string, std::string> cases[] = {
      {"q 1", "Illegal component code 'q'!" + found},
      {"+ t", "Specification of primary surface missing!" + found},
      {"c r, x=1, 2", "Keyword missing" + place + "."},
      {"p a=1, 2", "Keyword missing" + place},
      {"p 2", "Keyword missing" + place},
      {"c r, radius=1", "Illegal key \"rad\"" + place + "."},
      {"o 1, 2, 3, 4, 5, 6789", "Illegal key \"678\"" + place},
      {"c r, 1x=1", "Occured" + place + " after parameter #2.  Missing comma?"},
      {"c r, 1, 2 3", "Occured" + place + " at parameter #3.  Missing comma?"},
      {"c r x=1", "Occured" + place + " at parameter #1.  Missing comma?"},
      {"c r, r-=1", "Occured" + place + ".\n"},
      {"c r, 1.2.3", "Occured" + place + " at or before parameter \"x\""},
      {"c 'r", "at or before parameter \"ac\""},
      {"c r, 0, 0, 1, rc=1e-320", "at or before parameter \"rc\""},
      {"c r, 1e30, 0, 1", "Position or size out of range!" + found},
      {"c r, 0, 0, 1, c=1e300", "Position or size out of range!" + found},
      {"c r, 0, 0, 0", "Radius of component surface must not be <= zero!" + found},
      {"c r, rct=0", "Radius of surface curvature must not be zero!" + found},
      {"b rc=0", "Radius of wavefront curvature must not be zero!" + found},
      {"c r, r=-1", "Power reflectance must not be negative!" + found},
      {"c r, t1=-1", "Power transmittance must not be negative!" + found},
      {"c @none", "Undefined key 'none' for bound action string!" + found},
      {"c " + std::string(65, 'r'), "Action string longer than 64 characters!" + found},
      {"p a=" + std::string(65, 'r'), "must not be longer then64 characters!" + found},
      {"x rix=1.5", "'rix' must be an array!  Found" + place},
      {"x abs=[ ]", "'abs' must be an array!"},
      {"x tlc=[1, 2", "'tlc' must be an array!"},
      {"x rix=[1.5, 1.6 1.7]", "Missing comma?"},
      {"x rix=[1.5, 1.6] n=2", "Missing comma?"},
      {"x rix=[1.5, glass]", "at or before parameter \"rix\""},
      {"x rgb=0.2 0.4 0.6", "Missing comma?"},
      {"i a, mag=0", "Magnification must be finite and larger than zero!" + found},
      {"o 1+a", "Undefined name 'a' for bound real variable!" + found},
      {"x n=a", "Undefined name 'a' for bound integer variable!" + found},
      {"x n=1.5", "Occured" + place + ".  Illegal character '.'?"},
      {"o 2(3)", "Operator missing" + place + ".!"},
      {"o 1/1e-16", "Occured" + place + "..  Denominator is close to zero!"},
      {"x n=1/0", "Denominator is zero!"},
      {"x n=0**-1", "Denominator is zero!"},
      {"x n=2**31", place + "..  Integer overflow!"},
      {"o 1e300*1e300", place + "..  Result is not a finite number!"},
      {"o -8**0.5", "Result is not a finite number!"},
      {"o " + std::string(100'000, '('), place + "..  Expression is nested too deeply!"},
  };
  for (const auto& [line, message] : cases) {
    // The cut to 40 characters keeps the case of 100'000 brackets from flooding the output when it
    // fails.
    EXPECT_FATAL(bl_input({"! first line", line}), message) << line.substr(0, 40);
  }
}

TEST_F(ReaderSyntax, ErrorsSayWhereTheyAreAndReadingGoesOn) {
  const std::pair<std::string, std::string> cases[] = {
      {"b ,", "Incomplete at index 1 of input character array.  Ignored!"},
      {"c r, 0, 0", "Specification of surface radius 'rd' missing!"},
      {"c x=0, y=0, rd=1", "Specification of action string 'ac' missing!"},
      {"c r, y=0, rd=1", "Specification of X position missing!"},
      {"b 0, w=1", "Specification of Y position missing!"},
      {"c rx, 0, 0, 1", "Illegal character 'x' in action string!"},
      {"c r, 0, 0, 1, r10=1", "Index of incidence angle must not be 0.  Changed to 1."},
      {"c r, 0, 0, 2, rc=1", "Radius of curvature < radius of 1st surface!"},
      {"c r, 0, 0, 1, m=-1", "Medium numbers must lie between 0 and 1000000!"},
      {"c r, 0, 0, 1 # M@12345678901234567", "should not be longer than 16 characters!"},
      {"d t, 0, 0, 1\nc r, 5, 0, 1", "Component of type 'd' has only one surface!"},
      {"x n=2000000000, rix=[2]", "Medium numbers must lie between"},
      {"x n=1000000, rix=[2, 2]", "Medium numbers must lie between"},
      {"x uni='mm inch'", "Unsupported unit 'inch'!  Ignored."},
      {"x rgb=[255, 200, 200]", "Fill color outside the range from 0 to 1!"},
      {"x lam=0", "Wavelength must be larger than zero!"},
      {"i absent.bld", "File \"absent.bld\" not found or cannot be opened!  Skipped."},
      {"i /dev/zero", "not found or cannot be opened!"},
  };
  for (const auto& [lines, message] : cases) {
    // The added beam is the proof that reading went on: whatever the faulty line left behind, the
    // last beam must be the one at x = 7.
    EXPECT_THAT(complaints_about(lines + "\nb 7, 0, 1"),
                AllOf(HasSubstr(message), HasSubstr(" at index 1 of input character array.")));
    EXPECT_EQ(model().bm.back().x, 7) << lines;
  }
  EXPECT_EQ(model().om.upper(), 1);
}

// Incomplete input has a value as well: a missing closing bracket is supplied, a surplus one ends
// the expression (1+2)*3 without its opening bracket gives 3), and empty text counts as 0. The
// divisor 1e-14 is still accepted, while 1e-16 is a fatal fault in the test above.
TEST_F(Expressions, Reals) {
  bl_bind("len_1", 2.5);
  const std::pair<std::string, double> cases[] = {
      {"", 0},           {"1.5E+3", 1500},  {"2d0+.5", 2.5},
      {"1+2*3", 7},      {"1-2-3", -4},     {"5 -2", 3},
      {"(1+2)*3", 9},    {"(1+2", 3},       {"12/3*2", 8},
      {"2*(3-1)**2", 8}, {"*5", 0},         {"2*-3", -6},
      {"6/-3*2", -4},    {"2**-1", 0.5},    {"2 * -(1+2)", -6},
      {"1--2", 3},       {"1/1e-14", 1e14}, {"-len_1*(4 - 2 )", -5},
      {"3-(2**2)", -1},  {"1+2*(3+4)", 15}, {"2*(1+1)+3", 7},
      {"(1+2+3)*2", 12}, {"1-(2-3)-4", -2}, {"((1+2)*3)**2", 81},
      {"1+2)*3", 3},     {"3**2*2", 18},
  };
  for (const auto& [text, value] : cases) {
    // The expression comes last on the line, so nothing follows that an unbalanced bracket could
    // swallow.
    read("b y=0, w=1, x=" + text);
    EXPECT_DOUBLE_EQ(model().bm(1).x, value) << text;
  }
}

// Powers work on the result so far: 2*3**2 is (2*3)**2 = 36, and 2**3**2 is 8**2 = 64. A sign
// belongs to its number, so 3-2**2 is 3 + (-2)**2 = 7. A bracketed sum is first combined with the
// factors after it, which makes 4/(1+1)*3 equal to 4 / (2*3). Existing layouts would change if
// these results did.
TEST_F(Expressions, DeparturesFromMathematicsAreKept) {
  const std::pair<std::string, double> cases[] = {
      {"2*3**2", 36},    {"2**3**2", 64},        {"-2**2", 4},
      {"3-2**2", 7},     {"2*(3)**2", 36},       {"4/(1+1)*3", 4. / 6},
      {"2*(3-1)**2", 8}, {"6/(2*(1+1))*3", 0.5}, {"*5", 0}};
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(complaints_about("b y=0, w=1, x=" + text), "");
    EXPECT_DOUBLE_EQ(model().bm(1).x, value) << text;
  }
}

// Division truncates at each step: 7/2*2 is 3*2 = 6, -7/2 is -3, and 2**-1 is 0. The key sc is
// used because it takes an integer.
TEST_F(Expressions, Integers) {
  bl_bind("k", 5);
  const std::pair<std::string, int> cases[] = {
      {"7/2*2", 6}, {"-7/2", -3}, {"2**10", 1024}, {"2**-1", 0}, {"k*-k+1", -24}};
  for (const auto& [text, value] : cases) {
    read("c r, 0, 0, 1, sc=" + text);
    EXPECT_EQ(sf(1).sc, value) << text;
  }
}

TEST_F(DataSources, BracedListsOfAnyLengthAreLines) {
  int nb = -1;
  // With no lines at all the count must still be written, which the starting value of -1 makes
  // visible.
  bl_input({.nb = &nb});
  EXPECT_EQ(nb, 0);
  bl_input({"b 0, 0, 1"});
  bl_input({"b 0, 0, 1", "b 0, 0, 1"});
  bl_input({"b 0, 0, 1", "b 0, 0, 1", "b 0, 0, 1"}, {.nb = &nb});
  // The count covers all beams read so far, 1 + 2 + 3, not those of the last call.
  EXPECT_EQ(nb, 6);
  EXPECT_FATAL(bl_input({"q"}, {.name = "mine"}), "at index 1 of input character array mine.");
}

TEST_F(DataSources, FilesHaveLinesAndNamesOfAnyLengthAndAreClosed) {
  const std::string name = std::string(200, 'n') + ".bld";
  write_file(name, "b 1," + std::string(5000, ' ') + "2, 3 # far !" + std::string(500, 'q') +
                       "\r\nb 4, 5, 6");
  int nb = 0;
  // Reading the file 2000 times would run into the usual limit on open files if each call left its
  // file open. Each read adds two beams.
  for (int i = 0; i < 2000; ++i) bl_input(name, {.nb = &nb});
  EXPECT_EQ(nb, 4000);
  EXPECT_EQ(model().bm(1).y, 2);
  EXPECT_EQ(model().bm(1).name, "# far");

  write_file(name, "\n\nq");
  // Blank lines count towards the line number, and the leading "./" is dropped from the reported
  // name.
  EXPECT_FATAL(bl_input("./" + name), "Found on line 3 of input file '" + name + "'.");
}

TEST_F(DataSources, StandardInputAndThePromptForAMissingArgument) {
  write_file("asked.bld", "b 2, 0, 1");
  // The "e" ends the data for "*", which leaves "asked.bld" in the stream as the answer to the
  // first prompt. The second prompt finds the stream exhausted, so that input is skipped and the
  // beam count stays at 2.
  write_file("keyboard", "b 1, 0, 1\ne\nasked.bld\n");
  // This redirects stdin for the whole process, and the test does not put it back.
  ASSERT_NE(std::freopen("keyboard", "r", stdin), nullptr);
  bl_set({.prt = "nwe"});
  const support::Terminal terminal = support::capture([] {
    bl_input("*");
    bl_input("99");
    bl_input("99");
  });
  ASSERT_EQ(model().nb(), 2);
  EXPECT_EQ(model().bm(2).x, 2);
  EXPECT_THAT(terminal.out, HasSubstr("Enter filename for optical component data: \a"));
  EXPECT_THAT(terminal.out, HasSubstr("Input of optical component data from file 'asked.bld'"));
  EXPECT_EQ(support::count_of(terminal.err, "Skipped."), 1);
}

TEST_F(DataSources, ReadsAddUpUntilTheLayoutIsClosed) {
  read_layout("c r, -50, 0, 10 # A>@lc");
  read_layout("c r, 150, 0, 20");
  // The outline spans both reads, with a margin of a thousandth of each extent: x runs from -50 to
  // 150, so the right side is at 150 + 0.2, and y runs from -20 to 20, so the lower side is at -20
  // - 0.04.
  EXPECT_THAT(sf(kLayoutOutline).apex(), IsAt(50, -20.04));
  EXPECT_THAT(sf(kLayoutOutline + 3).apex(), IsAt(150.2, 0));

  // With the argument 1 the layout is closed but reading may go on, and the next surface is number
  // 1 again, free of the label settings of "A". Without an argument, as below, a further read is
  // fatal.
  bl_exit(1);
  read_layout("c r, 0, 0, 1");
  EXPECT_EQ(model().ns(), 1);
  EXPECT_FALSE(sf(1).lflag);
  EXPECT_EQ(sf(1).lpos, "");

  bl_exit();
  EXPECT_FATAL(bl_input(), "Call of BL_INIT missing!  Aborted.");
}

}  // namespace
}  // namespace beamlay
