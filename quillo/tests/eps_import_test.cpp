/*
 * Small EPS files are written by hand, imported with ps_insert and checked by the place of their
 * ink or by the PostScript that comes out. With an empty form the picture is copied into the page;
 * with a form name it is defined once and can be placed again by that name without its file. A
 * call with a file but no frame number just defines the form. Expected boxes are in millimetres,
 * left, bottom, right and top.
 */
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"

namespace quillo {
namespace {

using support::Box;
using support::count_of;
using support::drawn_by;
using support::ink_of;
using support::is_box;
using support::picture_of;
using support::write_file;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

/// A black rectangle 2 by 1 inches, or `points` wide.
void write_bar(const std::string& name, int points = 144) {
  // 144 by 72 points are 50.8 by 25.4 mm, the sizes from which the expected boxes below are built.
  const std::string width = std::to_string(points);
  write_file(name, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + width + " 72\n0 0 " + width +
                       " 72 rectfill showpage");
}

TEST(EpsImport, PictureHasItsOwnSizeInlineAndAsForm) {
  write_bar("bar.eps");
  // The frame covers 50 to 150 mm in both directions, with 10 mm to a user unit. So xu = 5 starts
  // at 100, and sx = 0.5 alone halves the height too. The shift dy is scaled with the picture: the
  // frame's top 150 plus 2 * 10 gives 170. The shear of 45 degrees adds the height to the width,
  // 50.8 + 25.4 = 76.2. The last picture starts at 140 and is clipped at the frame's edge, 150.
  const struct {
    InsertOptions options;
    Box ink;
  } cases[] = {
      {{.xl = 10., .yb = 10.}, {60, 60, 110.8, 85.4}},
      {{.xu = 5., .yu = 5., .sx = 0.5}, {100, 100, 125.4, 112.7}},
      {{.xc = 0., .dx = 5., .yt = 0., .dy = 10., .sx = 1., .sy = 2.}, {105, 170, 155.8, 220.8}},
      {{.xr = 0., .yc = 0., .ang = std::numbers::pi / 2}, {124.6, 100, 150, 150.8}},
      {{.xl = 0., .yb = 0., .shear = -std::numbers::pi / 4}, {50, 50, 126.2, 75.4}},
      {{.xr = -10., .yt = -10., .clip = 1}, {140, 140, 150, 150}},
  };
  for (const auto& one : cases) {
    for (const char* form : {"", "bar"}) {
      InsertOptions options = one.options;
      options.nf = 1;
      options.file = "bar.eps";
      options.form = form;
      const Box ink = ink_of([&] {
        ps_frame(1, 0., 0., 10., 10., {.xbl = 50., .ybl = 50., .xlen = 100., .ylen = 100.});
        ps_insert(options);
      });
      EXPECT_THAT(ink, is_box(one.ink)) << form;
    }
  }
}

TEST(EpsImport, PictureStartsWithADefaultPenAndNoPath) {
  // The file sets no line width and starts no path. A pen left over from the document would change
  // the ring's thickness, and a leftover current point would add a line from there to the arc.
  write_file("ring.eps", "144 144 36 0 360 arc stroke\n");
  // The radius of 36 points grows by half of the default line width of 1 point.
  constexpr double kInch = 25.4, kRadius = 36.5 / 72 * kInch, kCentre = 2 * kInch;
  for (const char* form : {"", "ring"}) {
    EXPECT_THAT(
        ink_of([&] { ps_insert({.nf = 0, .file = "ring.eps", .xl = 0., .yb = 0., .form = form}); }),
        is_box({kCentre - kRadius, kCentre - kRadius, kCentre + kRadius, kCentre + kRadius}));
  }
}

TEST(EpsImport, OwnEpsFileWithAFormOfItsOwnImportsBothWays) {
  write_bar("bar.eps");
  ps_init({.pform = "A6", .eps = true, .fileout = "own", .pid = ""});
  ps_insert({.nf = 0, .file = "bar.eps", .xl = 10., .yb = 10., .form = "bar"});
  ps_quad(0, {.xl = 10., .yb = 50., .w = 10., .fill = 2});
  ps_text(0, "w_0", {.xl = 30., .yb = 50.});
  ps_exit();

  for (const char* form : {"", "bar"}) {
    const Box ink = ink_of([&] {
      // The imported file brings a prolog and a form named bar of its own. The quad drawn
      // afterwards shows that the outer document still works. The bar ends at 100 + 10 + 50.8 =
      // 160.8 mm, and the inner quad's top is at 100 + 50 + 10 = 160 mm.
      ps_insert({.nf = 0, .file = "own.eps", .xl = 100., .yb = 100., .form = form});
      ps_quad(0, {.xl = 20., .yb = 20., .w = 10., .fill = 1});
    });
    EXPECT_THAT(ink, is_box({20, 20, 160.8, 160})) << form;
  }
}

TEST(EpsImport, AnyNameGivesAFormOfItsOwn) {
  const std::string stem(200, 'n');
  // Among the names are some that PostScript would read as numbers (12, 1e3, 8#17), operators, a
  // comment sign, a line end, and two of 201 characters that differ in the last one alone.
  const std::vector<std::string> names{"my logo (1).eps",
                                       "my logo (2).eps",
                                       "a\nb",
                                       "%",
                                       "12",
                                       "1e3",
                                       "8#17",
                                       "H",
                                       "XL",
                                       "sp0",
                                       "rectfill",
                                       "setlinewidth",
                                       "QXform1",
                                       "logo",
                                       "Image_logo",
                                       stem + "1",
                                       stem + "2",
                                       "setup"};
  const auto draw = [&] {
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The same file is overwritten with a bar 18 points, or 6.35 mm, wider each time. The width
      // found later thus tells which name a form was stored under.
      write_bar("bar.eps", 18 * static_cast<int>(i + 1));
      ps_insert({.file = "bar.eps", .form = names[i]});
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      ps_insert({.nf = 0, .xl = 10., .yb = 10. * i, .sy = 0.2, .form = names[i]});
    }
  };
  const support::Picture picture = picture_of(draw);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each bar is 25.4 * 0.2 = 5.08 mm high and the next starts 10 mm further up, so the strip
    // from 1 to 4 mm holds one bar.
    const Box bar = picture.ink_within({0, 10. * i + 1, 200, 10. * i + 4});
    EXPECT_NEAR(bar.width(), 6.35 * (i + 1), 0.5) << names[i];
  }
  EXPECT_THAT(drawn_by(draw), AllOf(HasSubstr("/Image_logo "), HasSubstr("setup execform GR")));
}

TEST(EpsImport, NoNameOfThePrologIsGivenToAForm) {
  write_bar("bar.eps");
  drawn_by([] {
    ps_frame3d(1, 0., 1., 0., 1., 0., 1., {.ax = "XYZ"});
    ps_text(1, R"(\sqrt{2})", {.bm = 0.2});
  });
  std::string document = support::read_file(support::drawing_file);
  // The appended program goes through the prolog's dictionary and prints its keys one to a line,
  // leaving out fonts, which are dictionaries with an FID entry. The names are thus taken from the
  // real prolog, not from a list to be kept up to date here.
  write_file(
      "names.ps",
      document + "\nQUdict{dup type/dicttype eq{/FID known}{pop false}ifelse{pop}{=}ifelse}forall");
  const auto names = support::lines_of(
      support::run_command("gs -q -dBATCH -dNOPAUSE -sDEVICE=nullpage names.ps").output);
  // Without this check an empty answer from Ghostscript would let the loops below pass without
  // testing a name.
  ASSERT_GT(names.size(), 70U);
  const std::string text = drawn_by([&] {
    for (const std::string& name : names) ps_insert({.file = "bar.eps", .form = name});
  });
  for (const std::string& name : names)
    EXPECT_EQ(count_of(text, "/Image_" + name + " "), 0) << name;
}

TEST(EpsImport, FormIsNamedAfterItsFileAndLastsForTheDocument) {
  const std::string folder = std::string(90, 'd') + "\n(";
  std::filesystem::create_directory(folder);
  write_bar(folder + "/logo.eps");
  const InsertOptions place{.nf = 0, .xl = 10., .yb = 10., .form = "logo.eps"};
  const Box ink = ink_of([&] {
    ps_insert({.file = folder + "/logo.eps"});
    // The folder goes before the form is placed, which shows that the definition in the document
    // is enough. In the next document, below, the same name is unknown.
    std::filesystem::remove_all(folder);
    ps_insert(place);
  });
  EXPECT_THAT(ink, is_box({10, 10, 60.8, 35.4}));
  EXPECT_THAT(support::capture([&] { drawn_by([&] { ps_insert(place); }); }).err,
              HasSubstr("A form 'logo.eps' has not yet been set up!  Skipped."));
}

TEST(EpsImport, BoxOfAForm) {
  const struct {
    const char* comments;
    std::array<int, 4> epsbb;
    const char* box;
  } cases[] = {
      {"", {}, "[0 0 1000 1000 ]"},
      {"%%BoundingBox: 1 2 3 4\r\n%%BoundingBox: 5 6 7 8\n", {}, "[ 1 2 3 4 ]"},
      {"%%BoundingBox: (atend)\n%%BoundingBox: 1 2 3 4\n%%BoundingBox: 5 6 7 8", {}, "[ 5 6 7 8 ]"},
      {"%%BoundingBox: 1 2 3 4\n", {0, 0, 100, 50}, "[0 0 100 50 ]"},
      {"%%BoundingBox: unknown\n", {}, "[0 0 1000 1000 ]"},
      {"%%BoundingBox: 0.0000000 0.0000000 10.000000 250", {}, "10.000000 250 ]"},
  };
  for (const auto& one : cases) {
    write_file("box.eps", one.comments);
    EXPECT_THAT(drawn_by([&] { ps_insert({.file = "box.eps", .epsbb = one.epsbb}); }),
                HasSubstr(one.box));
  }
}

TEST(EpsImport, CopiesLinesWholeButNoStructureComments) {
  const std::string long_line = "%" + std::string(600, 'x');
  // The page comment is dropped because it would otherwise count as a page of the outer document.
  // The long line is kept whole except for its trailing blanks.
  write_file("lines.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%Page: 7 7\n" + long_line + "  \n");
  drawn_by([] { ps_insert({.nf = 0, .file = "lines.eps"}); });
  EXPECT_THAT(support::read_file(support::drawing_file),
              HasSubstr("\n% Begin imported PS file: lines.eps\n%!PS-Adobe-3.0 EPSF-3.0\n" +
                        long_line + "\n% End imported PS file: lines.eps\n"));
}

TEST(EpsImport, Failures) {
  write_bar("bar.eps");
  EXPECT_THAT(support::capture([] { ps_insert({.file = "bar.eps"}); }).err,
              HasSubstr("A call of PS_INIT must come first!  Ignored."));
  // A file that cannot be opened is not fatal, but the form must then not be executed either, as
  // it has no definition. A frame that was not set up is fatal.
  const auto terminal = support::capture([] {
    EXPECT_THAT(drawn_by([] { ps_insert({.nf = 0, .file = "none.eps", .form = "f"}); }),
                Not(HasSubstr("execform")));
  });
  EXPECT_THAT(terminal.err, HasSubstr("File none.eps not found or cannot be opened!"));
  EXPECT_FATAL(drawn_by([] { ps_insert({.nf = 99, .file = "bar.eps"}); }),
               "A frame #99 has not yet been set up!");
}

}  // namespace
}  // namespace quillo
