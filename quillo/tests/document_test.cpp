/*
 * Whole documents are opened with ps_init, filled and closed with ps_exit, and the resulting files
 * are then compared as text or run through Ghostscript. A first ps_init opens a document, a
 * further one starts a page, and one with a fileout ends the current document and opens the next.
 * Settings such as the file name and eps outlive a document, so the order of calls within a test
 * matters. The later tests cover line breaking in ps_out and the state in which fatal errors leave
 * the document.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "quillo/quillo.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"
#include "tessra/units.hpp"

namespace quillo {
namespace {

using support::capture;
using support::count_of;
using support::read_file;
using support::runs_cleanly;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

bool exists(const std::string& file) {
  return std::filesystem::exists(file);
}

TEST(Document, HasHeaderPrologPagesAndTrailer) {
  setenv("USERNAME", "ada", 1);
  // The blank second prolog line must leave no trace: in the text expected below, the scaling
  // follows directly after /mine 1 def.
  ps_init({.fileout = "doc", .prolog = {"/mine 1 def", " "}, .caller = "Package"});
  ps_init();
  ps_exit();

  const std::string text = read_file("doc.ps");
  EXPECT_THAT(text, StartsWith("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 596 843\n"
                               "%%Orientation: Landscape\n%%Title: Package:  quillo_tests\n"
                               "%%For: ada\n%%CreationDate: "));
  // The landscape page is moved by the sheet's width of 595.84 points and then turned by 90
  // degrees, since the turn alone would put it to the left of the sheet. The bounding box rounds
  // that width up to 596. The factor 0.283465 is 72 / 254, the points in a tenth of a millimetre.
  for (const char* part : {
           "%%Creator: Quillo (version 0.88g)\n%%Pages: (atend)\n%%EndComments\n%%BeginSetup\n"
           "<</PageSize[ 596 843 ]>>setpagedevice\n%%EndSetup\n%%BeginProlog\n"
           "/QUdict 100 dict def QUdict begin\n",
           "\n/LC/setlinecap LD/LJ/setlinejoin LD /ML/setmiterlimit LD/ST/stroke LD/AT/arct LD\n",
           "\n/MX{x^ x_ gt{x^}{x_}ifelse CY M}BD /CT 16 array BD /PT 8 array BD\n",
           "\n/FR{currentfont X scalefont setfont}BD\nCT   1 [ 0.000 0.000 0.000] put\n",
           "\nPT 7 [[20 7 6 7 6 7 6 7]0.] put\n595.84 0. XL 90. RT\n/mine 1 def\n0.283465 D scale\n"
           "9 RE\n9 50. SF\n4. LW\n%%EndProlog\n%%Page: 1 1\nCT 0 [ 1.000 1.000 1.000] put",
           "GS showpage GR\n%%Page: 2 2\n",
       }) {
    // A count of exactly one also catches a prolog that is written again for the second page.
    EXPECT_EQ(count_of(text, part), 1) << part;
  }
  const std::size_t dictionary = text.find("/QUdict");
  // Counting the line ends between the dictionary and TA shows a changed layout of the prolog even
  // where the pieces above still match.
  EXPECT_EQ(count_of(text.substr(dictionary, text.find("/TA{") - dictionary), "\n"), 39);
  EXPECT_THAT(text, EndsWith("GS showpage GR\n%%Trailer\nE\n%%Pages: 2\n%%EOF\n"));
  EXPECT_TRUE(runs_cleanly("doc.ps"));
  EXPECT_EQ(count_of(support::shown_text("doc.ps"), "doc.ps"), 2);
}

TEST(Document, PaperSetsTheSheetAndTheDefaultFrame) {
  struct Case {
    InitOptions options;
    const char* bounding_box;
    support::Box frame;  // On the sheet.
  };
  // On a turned page the frame's vertical range runs across the sheet. For letter_l, 215.9 mm
  // wide, a frame from 30 to 170 mm up the page covers 215.9 - 170 = 45.9 to 215.9 - 30 = 185.9 mm
  // of the sheet. A given psize wins over pform. A given bbox is rounded outwards to whole points:
  // 30 mm is 85.04 and becomes 85, 170 mm is 481.9 and becomes 482.
  const Case cases[] = {
      {{.pform = "A4"}, "0 0 596 843", {35, 21, 175, 121}},
      {{.pform = " letter_l"}, "0 0 613 792", {45.9, 50, 185.9, 250}},
      {{.pform = "LEGAL"}, "0 0 613 1009", {35, 21, 175, 121}},
      {{.pform = "a3_L"}, "0 0 843 1192", {55.3, 70, 255.3, 350}},
      {{.punit = 10., .pform = "A6_P"}, "0 0 298 422", {18, 11, 88, 61}},
      {{.pform = "A0", .psize = {{200., 300.}}}, "0 0 567 851", {30, 50, 170, 250}},
      {{.psize = {{200., 300.}}, .rot90 = 2}, "0 0 567 851", {30, 50, 170, 250}},
      {{.psize = {{300., 200.}}, .rot90 = -1, .bbox = {{50., 30., 250., 170.}}},
       "85 141 482 709",
       {30, 50, 170, 250}},
  };
  // The entries are copied because the loop completes the options of each case.
  for (auto [options, bounding_box, frame] : cases) {
    SCOPED_TRACE(bounding_box);
    options.fileout = "doc";
    // An empty pid keeps the page label out of the ink that is measured below.
    options.pid = "";
    ps_init(options);
    ps_init({.pid = ""});  // A second call must not convert the size once more.
    ps_frame(1, 0., 0., 1., 1., {.fill = 1});
    ps_exit();
    EXPECT_THAT(read_file("doc.ps"), HasSubstr(std::string("%%BoundingBox: ") + bounding_box));
    const support::Box ink = support::Picture("doc.ps", 5, 2).ink_within({0, 0, 500, 500});
    EXPECT_NEAR(ink.left, frame.left, 0.5);
    EXPECT_NEAR(ink.bottom, frame.bottom, 0.5);
    EXPECT_NEAR(ink.right, frame.right, 0.5);
    EXPECT_NEAR(ink.top, frame.top, 0.5);
  }
}

TEST(Document, BadOptionsAreReportedAndLeaveAValidDocument) {
  support::write_file("bad.def", "&defaults fi = 40, nfrm = 2000000000, psize = -1 /");
  // The messages quote the name after clean-up: A9_L is reported as A9 and "none.def " without its
  // blank, but _L has nothing before the suffix and is quoted whole. None of these mistakes is
  // fatal, so ps_exit still has a document to close.
  const std::pair<InitOptions, const char*> cases[] = {
      {{.pform = "A9_L"}, "Unsupported paper format A9 specified!"},
      {{.pform = "_L"}, "Unsupported paper format _L specified!"},
      {{.deffile = "none.def "}, "File none.def not found or cannot be opened!"},
      {{.deffile = "bad.def"}, "Illegal font index 40 !"},
      {{.punit = 0.}, "Illegal length unit!"},
      {{.psize = {{100., -5.}}}, "Illegal paper size!"},
      {{.bbox = {{0., 0., NAN, 1.}}}, "Illegal bounding box!"},
      {{.bkgd = 99}, "Color index 99 outside current range of color table!"},
  };
  for (auto entry : cases) {
    entry.first.fileout = "doc";
    EXPECT_THAT(capture([&] { ps_init(entry.first); }).err, HasSubstr(entry.second));
    ps_exit();
    EXPECT_TRUE(runs_cleanly("doc.ps")) << entry.second;
  }
}

TEST(Document, BackgroundFillsAndClipHoldsTheBoundingBox) {
  ps_init(
      {.bkgd = 2, .pform = "A6", .bbox = {{10., 20., 60., 80.}}, .bbclip = true, .fileout = "doc"});
  ps_line(0, {.x1 = 0., .y1 = 50., .x2 = 100., .lw = 2.});
  ps_exit();
  const support::Picture picture("doc.ps");
  // The bounding box spans 10 to 60 by 20 to 80 mm. A point 1 mm inside its corner has the red of
  // colour 2, and the line from 0 to 100 is still black at 59 but gone at 61.
  EXPECT_EQ(picture.at(11, 21), (support::Rgb{255, 0, 0}));
  EXPECT_EQ(picture.at(59, 50), (support::Rgb{0, 0, 0}));
  EXPECT_FALSE(picture.inked(61, 50));
}

TEST(Document, OutputNamesAreNumberedAndNeverCut) {
  const std::string long_name(100, 'n');
  ps_init({.fileout = "plot_"});
  ps_exit();
  // A name that ends in an underscore gets a number, so opening again without a name moves from
  // plot_1 to plot_2. The empty fileout further down starts a new document as well and numbers the
  // last name, which gives long_name_1.
  ps_init();
  ps_init({.fileout = long_name});
  ps_init({.fileout = ""});
  ps_exit();
  for (const std::string& name :
       {std::string("plot_1"), std::string("plot_2"), long_name, long_name + "_1"}) {
    EXPECT_TRUE(runs_cleanly(name + ".ps"));
  }

  // The name * sends the document to standard output. That the captured text ends with %%EOF shows
  // that the next document went back to a file.
  const auto terminal = capture([] {
    ps_init({.fileout = "*"});
    ps_init({.fileout = "after"});
    ps_exit();
  });
  EXPECT_THAT(terminal.out, testing::AllOf(StartsWith("%!PS"), EndsWith("%%EOF\n")));
  EXPECT_TRUE(exists("after.ps"));
  EXPECT_FATAL(ps_init({.fileout = "no/such/folder"}), "no/such/folder.ps");
}

TEST(Document, EpsHoldsOnePageAndAppliesToTheNextDocument) {
  ps_init({.fileout = "first"});
  // The first document is already open, so eps does not touch it: it stays first.ps and this call
  // gives it a second page.
  ps_init({.eps = true});
  ps_exit();
  EXPECT_EQ(support::ink_boxes("first.ps").size(), 2u);

  ps_init({.fileout = "second"});
  ps_init({.fileout = "third"});
  EXPECT_THAT(read_file("second.eps"), StartsWith("%!PS-Adobe-3.0 EPSF-3.0\n"));
  // The line is a string of 600 characters that is popped at once, so it is valid PostScript. It
  // must come through whole when the second page turns the EPS document into third.ps.
  const std::string long_line = '(' + std::string(600, 'x') + ")pop";
  ps_out({long_line});
  EXPECT_THAT(capture([] { ps_init(); }).err, HasSubstr("EPS files must have one page only!"));
  ps_exit();
  EXPECT_FALSE(exists("third.eps"));
  EXPECT_THAT(read_file("third.ps"), StartsWith("%!PS-Adobe-3.0\n%%BoundingBox"));
  EXPECT_THAT(read_file("third.ps"), HasSubstr(long_line));
  EXPECT_EQ(support::ink_boxes("third.ps").size(), 2u);
}

TEST(Document, OutsideTextsCannotBreakIt) {
  // Written raw, the parenthesis and the backslash would upset a PostScript string, and a line end
  // in the title would leave the rest of it outside the comment, to be run as PostScript.
  setenv("USERNAME", "a)\nb\\", 1);
  const std::string label = std::string(80, 'x') + " \\user, \\file";
  ps_init({.fileout = "od(d\nname", .title = "one\nnonsense\rtwo", .pid = label});
  ps_exit();
  std::filesystem::rename("od(d\nname.ps", "doc.ps");
  EXPECT_TRUE(runs_cleanly("doc.ps"));
  EXPECT_THAT(support::shown_text("doc.ps"), HasSubstr("name.ps"));
}

TEST(Document, StaysOpenUntilTheLastCallerHasFinished) {
  ps_init({.fileout = "doc", .caller = "One"});
  ps_init({.caller = "Two"});
  ps_init({.caller = "Two"});
  // A caller that never opened the document does not count, and one ps_exit from Two settles both
  // of its calls. One still holds the document, so the next text is written.
  for (const char* caller : {"Nobody", "Two"}) ps_exit({.caller = caller});
  // The line must end here, or whatever follows would become part of the PostScript comment.
  ps_out({"% still open"}, {.eor = true});
  ps_exit({.np = 7, .caller = "One"});
  ps_out({"% dropped"});
  ps_exit();
  EXPECT_THAT(read_file("doc.ps"), HasSubstr("% still open"));
  EXPECT_THAT(read_file("doc.ps"), EndsWith("%%Pages: 7\n%%EOF\n"));
}

TEST(Document, OpensOnDemandOnlyOnce) {
  const auto set_width = [] { ps_set({.lw = 1.}); };
  EXPECT_THAT(capture(set_width).err, HasSubstr("Call of PS_INIT is missing!"));
  ps_exit();
  // The number and its operator may be separated by a line break, so the pattern accepts either a
  // blank or a line end.
  EXPECT_THAT(read_file("quillo_tests.ps"), testing::ContainsRegex("10\\.[ \n]LW"));
  EXPECT_EQ(capture(set_width).err, "");
}

TEST(LineWriter, BreaksOnlyBetweenPiecesAndCutsNone) {
  const std::string a40(40, 'a'), b39(39, 'b'), c200(200, 'c');
  ps_init({.fileout = "doc"});
  ps_out({}, {.eor = true});
  ps_out({a40});
  ps_out({" ", b39 + "  ", a40, a40, c200, "x"});
  ps_out({"y"}, {.eor_s = true});
  ps_out({"z"}, {.eor = false});
  ps_out({" indented"});
  ps_exit();
  // Pieces are joined by one blank, a piece of blanks vanishes and trailing blanks are cut, but
  // leading ones stay, hence the two before "indented". The first line has 40 + 1 + 39 = 80
  // characters and fits; 40 + 1 + 40 = 81 does not and is broken. The piece of 200 gets a line of
  // its own, uncut.
  EXPECT_THAT(read_file("doc.ps"), HasSubstr('\n' + a40 + ' ' + b39 + '\n' + a40 + '\n' + a40 +
                                             '\n' + c200 + "\nx y\nz  indented\n"));
}

TEST(Messages, FatalErrorInsideAProcedureLeavesAValidDocument) {
  EXPECT_FATAL(ps_init({.fileout = "label", .pid = "\\fs?"}), "\\fs");
  EXPECT_TRUE(support::runs_cleanly("label.ps"));

  const auto fail_inside_a_callers_procedure = [] {
    ps_init({.pform = "A4", .fileout = "group", .pid = ""});
    // Just the first brace is still open when ps_line fails. The braces inside the string, next to
    // an escaped parenthesis, and the one in the comment must not be counted when the document is
    // completed. The width of 30 mm measured below shows that the quad inside the open procedure
    // is still drawn.
    ps_out({"{", "{(}\\)})pop}exec", "% }"}, {.eor = true});
    ps_quad(0, {.xl = 10., .yb = 10., .w = 30., .fill = 1});
    ps_line(7);
  };
  EXPECT_FATAL(fail_inside_a_callers_procedure(), "has not yet been set up!");
  EXPECT_TRUE(support::runs_cleanly("group.ps"));
  EXPECT_NEAR(support::ink_boxes("group.ps").at(0).width(), 30., 0.1);
}

TEST(Messages, EveryFatalErrorLeavesADocumentThatOpens) {
  support::write_file("picture.eps", "%!PS-Adobe-3.0 EPSF-3.0\n0 0 144 72 rectfill\n");
  const std::vector<double> z(4, 0.);
  const struct {
    std::function<void()> fail;
    const char* text;
  } cases[] = {
      {[] { ps_insert({.nf = 5, .file = "picture.eps", .form = "x"}); }, "A frame #5 has not"},
      {[] { ps_insert({.nf = 5, .file = "picture.eps"}); }, "A frame #5 has not"},
      // Reading the start of the process's memory fails.
      {[] { ps_insert({.nf = 0, .file = "/proc/self/mem"}); }, "reading the external PS file"},
      {[] { ps_frame3d(1, 0., 1., 0., 1., 0., 1., {.cut = 2.}); }, "Argument cut = 2.!"},
      {[&] { ps_plot3d(0, 2, 2, z, {.cut = -1.}); }, "Argument cut = -1.!"},
      // Evenly spaced grid lines or palette colours, with no point to place.
      {[&] { ps_contour(0, 2, 2, z, {0.5}, {.pal = 1}); }, "(npt=0)!"},
      {[&] { ps_contour(0, 0, 2, z, {0.5}); }, "(npt=0)!"},
      {[&] { ps_contour(0, 2, -1, z, {0.5}, {.cfc = {2}}); }, "(npt=-1)!"},
  };
  for (const auto& one : cases) {
    // The inner parentheses keep the comma from splitting the macro's arguments, so that opening
    // the document and the failing call form one statement.
    EXPECT_FATAL((ps_init({.pform = "A4", .fileout = "doc"}), one.fail()), one.text);
    EXPECT_TRUE(runs_cleanly("doc.ps")) << one.text;
  }
}

TEST(Messages, FilterSparesUnitsAndFatalErrors) {
  ps_init({.fileout = "doc", .prt = "Ew"});
  tessra::open_unit(20, "log");
  // The letters E and w let errors and warnings through to the terminal in either case, so the
  // plain message is hidden. The one for unit 20 reaches its file all the same.
  const auto terminal = capture([] {
    ps_msg(0, "hidden");
    ps_msg(0, "logged", {.unit = -20});
    ps_msg(1, "warned");
    ps_set({.prt = ""});
    ps_msg(2, "hidden");
  });
  // The unit is closed before its file is read, so that the text has left the buffer.
  tessra::close_unit(20);
  EXPECT_EQ(terminal.out, "");
  EXPECT_THAT(terminal.err, testing::AllOf(HasSubstr("warned"), Not(HasSubstr("hidden"))));
  EXPECT_EQ(read_file("log"), "logged\n");
  ps_exit();

  // A fatal message is shown even with an empty filter. No file name is given, so the document
  // goes to doc.ps again, and the second ps_init accounts for its two pages.
  EXPECT_FATAL((ps_init({.prt = ""}), ps_init(), ps_msg(3, "the end")), "the end");
  EXPECT_THAT(read_file("doc.ps"), EndsWith("%%Pages: 2\n%%EOF\n"));
}

}  // namespace
}  // namespace quillo
