/*
 * Writes the document's frame through `state.out`: `write_front_matter` once, then
 * `write_page_start` and `write_page_end` around the content of a page, and `write_trailer` last.
 * The prolog leaves in `document.ncsp` the index from which later pages repeat the added colours,
 * so it must be written before them. Lines are shared between a page's start and its end, and not
 * around the structure comments.
 */
#include "document/document_structure.hpp"

#include <cmath>
#include <utility>

#include "document/mirrored_table.hpp"
#include "document/output_file.hpp"
#include "document/prolog.hpp"
#include "quillo/document.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr std::size_t kCommentLength = 72;

// A default `Units` supplies the size of a point, so the result does not depend on the units
// chosen in the settings.
double in_points(double millimetres) {
  return millimetres / Units{}.bp();
}

// This and `points_above` round outwards, so that whole points still enclose the box: 210 mm are
// 595.28 points, which gives 595 here and 596 there.
std::string points_below(double millimetres) {
  return tessra::r2c(std::floor(in_points(millimetres)), "F");
}

std::string points_above(double millimetres) {
  return tessra::r2c(std::ceil(in_points(millimetres)), "F");
}

std::string comment_value(std::string_view text) {
  return comment_text(text.substr(0, kCommentLength));
}

// The number of pages is not known yet; "(atend)" defers it to `write_trailer`.
void write_header(State& state, std::string_view title) {
  LineWriter& out = state.out;
  const auto [x1, y1, x2, y2] = state.paper.box_on_sheet(state.settings.units);
  const std::string i_for = comment_value(state.settings.i_for);
  out.write(first_line(state.document.format));
  out.write("%%BoundingBox:", points_below(x1), points_below(y1), points_above(x2),
            points_above(y2));
  if (state.paper.is_landscape()) out.write("%%Orientation: Landscape");
  out.write("%%Title: " + comment_value(title));
  if (!tessra::is_blank(i_for)) out.write("%%For: " + i_for);
  out.write("%%CreationDate: " + state.document.datizo);
  out.write("%%Creator: Quillo (version " + std::string(version) + ")");
  out.write("%%Pages: (atend)");
  out.write("%%EndComments");
}

void write_setup(LineWriter& out, const Paper& paper) {
  auto [width, height] = paper.p_size;
  // `PageSize` describes the unturned sheet: a landscape `p_size` of 297 by 210 mm is requested as
  // 596 by 842 points.
  if (paper.is_landscape()) std::swap(width, height);
  out.write("%%BeginSetup");
  out.write("<</PageSize[", points_above(width), points_above(height), "]>>setpagedevice");
  out.write("%%EndSetup");
}

std::string color_definition(const std::string& index, const Rgb& rgb) {
  std::string line = "CT " + index + " [";
  for (const double component : rgb) line += tessra::r2c(component, "F2.3");
  return line + "] put";
}

/// Writes the colours from index `first` on, and returns the index above the last of them.
int write_colors(LineWriter& out, const ColorTable& ct, int first) {
  // Remains the result when no colour from `first` on is defined. Otherwise, with colours 1 to 7
  // defined in a table of size 10, the loop ends with 8.
  int end = ct.size();
  for (int ci = first; ci < ct.size(); ++ci) {
    if (!ct(ci)) continue;
    out.write(color_definition(i2c(ci, ci < 1000 ? "I3" : "I"), *ct(ci)));
    end = ci + 1;
  }
  return end;
}

void write_patterns(LineWriter& out, const PatternTable& pt, int first) {
  for (int ip = first; ip < pt.size(); ++ip) {
    if (pt(ip)) out.write(*pt(ip));
  }
}

// Must precede the prolog's "scale", because the shift is in points. `nrot` counts quarter turns,
// so 3 gives 270 degrees.
void write_rotation(LineWriter& out, const Paper& paper) {
  if (paper.nrot == 0) return;
  const auto [x, y] = paper.origin_on_sheet();
  out.write(in_points(x), in_points(y), "XL", 90. * paper.nrot, "RT");
}

// The dictionary comes first, since the lines after it use its names and tables. The caller's
// lines follow the rotation but precede the scale, so they still work in points. The pen is set
// after the scale, as line widths are in internal units.
void write_prolog(State& state, std::span<const std::string> extra_lines) {
  LineWriter& out = state.out;
  out.write("%%BeginProlog");
  write_dictionary(out, state.ct.size(), state.pt.size());
  // Starts at 1 because entry 0 is the background, which `define_background_color` writes for
  // every page.
  state.document.ncsp = write_colors(out, state.ct, 1);
  write_patterns(out, state.pt, 0);
  write_rotation(out, state.paper);
  for (const std::string& line : extra_lines) out.write(line);
  out.write(tessra::r2c(state.settings.units.pssf(), "F*6"), "D scale");
  const Pen pen = state.graphics.pen;
  ps_set(state, {.fi = pen.font.cfi, .fs = pen.font.cfs, .lw = pen.clw});
  out.write("%%EndProlog");
}

/// So that a viewer can show the page without the ones before it.
void repeat_table_additions(State& state) {
  if (state.ct.size() > kDefaultColorCount) {
    // A PostScript array has a fixed length, so the table must get its new size before entries
    // beyond the old one are put into it.
    write_table_size(state.out, kColorTableTexts, state.ct.size());
    write_colors(state.out, state.ct, state.document.ncsp);
  }
  if (state.pt.size() > kDefaultPatternCount) {
    write_table_size(state.out, kPatternTableTexts, state.pt.size());
    write_patterns(state.out, state.pt, kDefaultPatternCount);
  }
}

// With a `p_bkgd` of 0 or less, or after an error, the former `bg_color` stays. A valid index 3
// copies colour 3 into it. Entry 0 is then set both in memory and in the document, so that the two
// agree.
void define_background_color(State& state) {
  const int ci = state.paper.p_bkgd;
  if (ci >= state.ct.size()) {
    state.messages.error("Color index " + i2c(ci) + " outside current range of color table!");
  } else if (ci > 0 && !state.ct(ci)) {
    state.messages.error("Color index " + i2c(ci) + " undefined!");
  } else if (ci > 0) {
    state.paper.bg_color = *state.ct(ci);
  }
  state.ct(0) = state.paper.bg_color;
  state.out.write(color_definition("0", state.paper.bg_color));
}

}  // namespace

void write_front_matter(State& state, std::string_view title,
                        std::span<const std::string> extra_prolog) {
  write_header(state, title);
  write_setup(state.out, state.paper);
  write_prolog(state, extra_prolog);
}

void write_page_start(State& state, bool bbclip) {
  LineWriter& out = state.out;
  const int page = state.document.page;
  out.write_line("%%Page:", page, page);
  out.share_lines(true);
  // Page 1 directly follows the prolog, which has just defined the same entries.
  if (page > 1) repeat_table_additions(state);

  Corners box = state.paper.box(state.settings.units);
  for (double& corner : box) corner /= state.settings.units.i_unit;
  const auto [x1, y1, x2, y2] = box;
  // Comes before the background, so that the fill is clipped too. The operands are a corner, a
  // width and a height: x from 10 to 110 gives 10 and 100.
  if (bbclip) out.write(x1, y1, x2 - x1, y2 - y1, "RC");
  define_background_color(state);
  // Index 0 fills with the present `bg_color`; a negative `p_bkgd` leaves the page unpainted. The
  // fill uses entry 0, which the line above has just defined.
  if (state.paper.p_bkgd >= 0) out.write("GS 0 SC", x1, y1, x2 - x1, y2 - y1, "RF GR");
}

void write_page_end(LineWriter& out) {
  out.share_lines(false);
  // `showpage` resets the graphics state, including the scale that the prolog sets just once;
  // hence the "GS" and "GR" around it.
  out.write("GS showpage GR");
}

void write_trailer(LineWriter& out, int page_count) {
  out.write("%%Trailer");
  out.write("E");
  out.write("%%Pages:", page_count);
  out.write("%%EOF");
}

}  // namespace quillo
