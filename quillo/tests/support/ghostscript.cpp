/*
 * Runs Ghostscript over a document and turns what it prints or renders into boxes, texts, paths
 * and pixels that tests can compare. Two of the readers first write a PostScript hook that
 * redefines operators such as show or stroke and name it ahead of the document, which then prints
 * the lines parsed here. The hooks and the rendering have fixed file names, so a later run
 * overwrites them.
 */
#include "support/ghostscript.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

#include "support/files_and_terminal.hpp"

namespace support {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPoint = kMmPerInch / 72;

// A hook named at the end of `options` runs before the document; `afterwards` follows the file
// name, so its code sees the state that the document leaves. The single quotes let a name such as
// o(ut.ps through the shell.
CommandResult ghostscript(const std::string& options, const std::string& file,
                          const std::string& afterwards = "") {
  return run_command("gs -q -dSAFER -dBATCH -dNOPAUSE " + options + " -f '" + file + "' " +
                     afterwards);
}

// EXPECT records a failed run without ending the test, so callers still parse whatever was
// printed.
std::string checked_output(const std::string& options, const std::string& file) {
  const CommandResult result = ghostscript(options, file);
  EXPECT_TRUE(result.succeeded) << "Ghostscript on " << file << ":\n" << result.output;
  return result.output;
}

/// Runs before a document: each string shown prints a line "S <depth> <the numbers of the open
/// graphic states> | <its outline box in points> |<the string>", each page "P".
constexpr std::string_view kShowHook = R"(
/QTpoint {transform matrix defaultmatrix itransform} bind def
/QTleast {dup 0 get exch {2 copy gt {exch} if pop} forall} bind def
/QTmost {dup 0 get exch {2 copy lt {exch} if pop} forall} bind def
/QTbox {10 dict begin /t exch def /r exch def /b exch def /l exch def
  /xs [l b QTpoint pop r b QTpoint pop l t QTpoint pop r t QTpoint pop] def
  /ys [l b QTpoint exch pop r b QTpoint exch pop l t QTpoint exch pop r t QTpoint exch pop] def
  xs QTleast ys QTleast xs QTmost ys QTmost end} bind def
/QTids 100 array def /QTn 0 def /QTnext 0 def
/show {dup currentpoint gsave newpath moveto false charpath flattenpath pathbbox grestore QTbox
  4 array astore (S ) print QTn =only 0 1 QTn 1 sub {( ) print QTids exch get =only} for ( |) print
  {( ) print =only} forall ( |) print dup print () = show} bind def
/gsave {QTids QTn QTnext put userdict /QTn QTn 1 add put userdict /QTnext QTnext 1 add put
  gsave} bind def
/grestore {QTn 0 gt {userdict /QTn QTn 1 sub put} if grestore} bind def
/showpage {(P) = showpage} bind def
)";

}  // namespace

// The hook keeps a stack of numbers: gsave pushes a fresh one and grestore pops it, so strings
// share a number at some depth if the same gsave encloses them. A page is complete when its P
// arrives; strings shown after the last showpage are dropped.
std::vector<std::vector<ShownText>> shown_texts(const std::string& file) {
  write_file("show_hook.ps", kShowHook);
  std::istringstream output(checked_output("-dNOEPS -sDEVICE=nullpage show_hook.ps", file));
  struct Shown {
    std::vector<int> states;
    Box box;
    std::string text;
  };
  std::vector<std::vector<ShownText>> pages;
  std::vector<Shown> page;
  // The least depth among the strings of the page decides the grouping. With the states {1, 2} and
  // {1, 3} it is 2, and the numbers 2 and 3 make two texts; a further string with {1} alone lowers
  // it to 1, and all three join into one.
  const auto end_page = [&] {
    std::size_t depth = SIZE_MAX;
    for (const Shown& shown : page) depth = std::min(depth, shown.states.size());
    std::vector<std::pair<int, ShownText>> texts;  // By the number of their graphic state.
    for (const Shown& shown : page) {
      // A string shown outside any gsave makes the depth 0, where there is no number to read; -1
      // then merges the whole page into one text.
      const int state = depth == 0 ? -1 : shown.states[depth - 1];
      if (texts.empty() || texts.back().first != state) {
        texts.push_back({state, {shown.text, shown.box}});
        continue;
      }
      ShownText& text = texts.back().second;
      text.text += shown.text;
      text.box = {std::min(text.box.left, shown.box.left),
                  std::min(text.box.bottom, shown.box.bottom),
                  std::max(text.box.right, shown.box.right), std::max(text.box.top, shown.box.top)};
    }
    pages.emplace_back();
    for (auto& [state, text] : texts) pages.back().push_back(std::move(text));
    page.clear();
  };
  for (std::string line; std::getline(output, line);) {
    if (line == "P") {
      end_page();
      continue;
    }
    if (!line.starts_with("S ")) continue;
    std::istringstream fields(line.substr(2));
    Shown& shown = page.emplace_back();
    std::size_t depth = 0;
    fields >> depth;
    shown.states.resize(depth);
    for (int& state : shown.states) fields >> state;
    std::string bar;
    fields >> bar;
    for (double* side : {&shown.box.left, &shown.box.bottom, &shown.box.right, &shown.box.top}) {
      fields >> *side;
      *side *= kMmPerPoint;
    }
    // In "S 1 4 | 10 20 30 40 |a |b" the second bar ends the numbers. The search stops there, so
    // the text keeps its own blanks and bars: "a |b".
    const std::size_t text = line.find(" |", line.find(" |") + 2);
    shown.text = line.substr(text + 2);
  }
  return pages;
}

testing::AssertionResult runs_cleanly(const std::string& file) {
  // With its EPS handling on, Ghostscript would clear the operand stack itself.
  const CommandResult result =
      ghostscript("-dNOEPS -sDEVICE=nullpage", file, "-c '(operands: ) print count = pstack'");
  // The output must match exactly, so any message fails the check, as does an operand left behind:
  // the count would exceed 0 and pstack would list it.
  if (result.succeeded && result.output == "operands: 0\n") return testing::AssertionSuccess();
  return testing::AssertionFailure() << "Ghostscript on " << file << ":\n" << result.output;
}

std::vector<Box> ink_boxes(const std::string& file) {
  std::vector<Box> boxes;
  std::istringstream output(checked_output("-sDEVICE=bbox", file));
  for (std::string word; output >> word;) {
    if (word != "%%HiResBoundingBox:") continue;
    Box& box = boxes.emplace_back();
    for (double* side : {&box.left, &box.bottom, &box.right, &box.top}) {
      output >> *side;
      *side *= kMmPerPoint;
    }
  }
  return boxes;
}

std::string shown_text(const std::string& file) {
  return checked_output("-sDEVICE=txtwrite -sOutputFile=-", file);
}

// Joins the pages in order, so a page without strokes leaves no trace.
std::vector<std::vector<std::vector<PagePoint>>> stroked_paths(const std::string& file, int dpi) {
  std::vector<std::vector<std::vector<PagePoint>>> strokes;
  for (auto& page : stroked_paths_by_page(file, dpi)) {
    strokes.insert(strokes.end(), page.begin(), page.end());
  }
  return strokes;
}

// The result nests pages, strokes, subpaths and points. The hook changes the matrix between its
// own gsave and grestore, so the real stroke, fetched from systemdict, still works with the matrix
// of the document. The exch is needed because == prints the top of the stack, y, first.
std::vector<std::vector<std::vector<std::vector<PagePoint>>>> stroked_paths_by_page(
    const std::string& file, int dpi) {
  // Each stroke prints its path in the default user space before it strokes: "S" to begin it,
  // then "m x y", "l x y", "c x1 y1 x2 y2 x3 y3" and "h" for its parts; each page ends with "P".
  write_file("stroke_hook.ps",
             "/stroke{gsave matrix defaultmatrix setmatrix (S)=\n"
             "{(m)= exch == ==}{(l)= exch == ==}{(c)= 6 array astore{==}forall}{(h)=}pathforall\n"
             "grestore systemdict/stroke get exec}bind def\n"
             "/showpage{(P)= showpage}bind def\n");
  const std::string output = checked_output(
      "-dNOEPS -sDEVICE=nullpage -r" + std::to_string(dpi) + " stroke_hook.ps", file);
  std::vector<std::vector<std::vector<std::vector<PagePoint>>>> pages(1);
  std::istringstream words(output);
  PagePoint start;
  PagePoint last;
  const auto read_point = [&] {
    PagePoint p;
    words >> p.x >> p.y;
    return PagePoint{p.x * kMmPerPoint, p.y * kMmPerPoint};
  };
  // Samples 0.05 mm apart or closer, up to 10 m.
  const auto steps_along = [](double length, int fewest) {
    // Rounds the steps up to a multiple of `fewest`. A line of 1 mm needs 20 steps of 0.05 mm; 20
    // / 8 = 2.5 rounds up to 3, which gives 24. A length of zero still gets `fewest` steps.
    return fewest *
           static_cast<int>(std::clamp(std::ceil(length / 0.05 / fewest), 1., 200000. / fewest));
  };
  const auto line_to = [&](PagePoint to) {
    const int steps = steps_along(std::hypot(to.x - last.x, to.y - last.y), 8);
    // Starts at 1 because the point at `last` is already in the subpath.
    for (int k = 1; k <= steps; ++k) {
      pages.back().back().back().push_back(
          {last.x + (to.x - last.x) * k / steps, last.y + (to.y - last.y) * k / steps});
    }
    last = to;
  };
  for (std::string word; words >> word;) {
    auto& strokes = pages.back();
    if (word == "P") {
      pages.emplace_back();
    } else if (word == "S") {
      strokes.emplace_back();
    } else if (word == "m") {
      start = last = read_point();
      strokes.back().push_back({start});
    } else if (word == "l") {
      line_to(read_point());
    } else if (word == "h") {
      line_to(start);
    } else if (word == "c") {
      const PagePoint p1 = read_point();
      const PagePoint p2 = read_point();
      const PagePoint p3 = read_point();
      // The control polygon is never shorter than the curve, so its length serves as an upper
      // estimate.
      const int steps = steps_along(std::hypot(p1.x - last.x, p1.y - last.y) +
                                        std::hypot(p2.x - p1.x, p2.y - p1.y) +
                                        std::hypot(p3.x - p2.x, p3.y - p2.y),
                                    16);
      for (int k = 1; k <= steps; ++k) {
        // B(t) = (1-t)³ P0 + 3 (1-t)² t P1 + 3 (1-t) t² P2 + t³ P3.
        const double t = static_cast<double>(k) / steps;
        const double a = (1 - t) * (1 - t) * (1 - t), b = 3 * (1 - t) * (1 - t) * t;
        const double c = 3 * (1 - t) * t * t, d = t * t * t;
        strokes.back().back().push_back({a * last.x + b * p1.x + c * p2.x + d * p3.x,
                                         a * last.y + b * p1.y + c * p2.y + d * p3.y});
      }
      last = p3;
    }
  }
  if (pages.back().empty()) pages.pop_back();  // Nothing follows the last page.
  return pages;
}

// The unary plus promotes the bytes to int; without it they would print as characters.
std::ostream& operator<<(std::ostream& stream, const Rgb& color) {
  return stream << "rgb(" << +color.r << ", " << +color.g << ", " << +color.b << ")";
}

// At 5 pixels per millimetre the resolution is 5 * 25.4 = 127 dpi. First and last page are the
// same, so the file holds a single image.
Picture::Picture(const std::string& file, int pixels_per_mm, int page)
    : pixels_per_mm_(pixels_per_mm) {
  const std::string number = std::to_string(page);
  checked_output("-sDEVICE=ppmraw -sOutputFile=rendering.ppm -dFirstPage=" + number +
                     " -dLastPage=" + number + " -r" + std::to_string(pixels_per_mm * kMmPerInch),
                 file);
  const std::string image = read_file("rendering.ppm");
  std::istringstream header(image.substr(0, 200));
  std::string line;
  std::getline(header, line);
  while (header.peek() == '#') std::getline(header, line);
  header >> columns_ >> rows_;
  // The pixels are the last 3 * columns * rows bytes, so the exact length of the header does not
  // matter.
  pixels_ = image.substr(image.size() - std::size_t{3} * columns_ * rows_);
}

// Rows are stored from the top while y counts from the bottom. With 5 pixels per millimetre and
// 1485 rows, y = 0.1 falls into row 1484, the last one, and y = 297 into row -1, which is outside.
Rgb Picture::at(double x, double y) const {
  const int column = static_cast<int>(std::floor(x * pixels_per_mm_));
  const int row = rows_ - 1 - static_cast<int>(std::floor(y * pixels_per_mm_));
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return {};
  const char* pixel = &pixels_[std::size_t{3} * (row * columns_ + column)];
  return {static_cast<std::uint8_t>(pixel[0]), static_cast<std::uint8_t>(pixel[1]),
          static_cast<std::uint8_t>(pixel[2])};
}

// The sides of `region` are rounded to pixel borders, the right and top ones being exclusive: 10
// to 10.4 mm at 5 pixels per millimetre covers the columns 50 and 51. Pixels are probed at their
// centres, where rounding errors cannot tip them into a neighbour.
Box Picture::ink_within(const Box& region, std::optional<Rgb> color) const {
  const double pixel = 1.0 / pixels_per_mm_;
  const auto edge = [&](double position) { return std::lround(position * pixels_per_mm_); };
  std::optional<Box> ink;
  for (long row = edge(region.bottom); row < edge(region.top); ++row) {
    for (long column = edge(region.left); column < edge(region.right); ++column) {
      const double x = static_cast<double>(column) * pixel;
      const double y = static_cast<double>(row) * pixel;
      const Rgb here = at(x + pixel / 2, y + pixel / 2);
      if (color ? here != *color : here == Rgb{}) continue;
      const Box so_far = ink.value_or(Box{x, y, x, y});
      // Rows are visited from the bottom up, so the first inked one fixes the bottom and the
      // latest one the top; left and right need the comparison.
      ink = Box{std::min(so_far.left, x), so_far.bottom, std::max(so_far.right, x + pixel),
                y + pixel};
    }
  }
  return ink.value_or(Box{});
}

}  // namespace support
