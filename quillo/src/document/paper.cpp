/*
 * Turns a format key or a custom size into page size, quarter turns and default frame places, and
 * finds where the page or its bounding box lies on the upright sheet. Page sizes stay in mm,
 * whereas frame places are converted to the length unit in force at the call. Custom sizes are
 * stored unchecked; repair_paper replaces values out of range.
 */
#include "document/paper.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "tessra/text.hpp"

namespace quillo {
namespace {

/// The default places of a plain and a 3-D frame, in mm.
struct FrameLayout {
  FramePosition plain;
  Frame3dPosition spatial;
};

/// By the page's width: from that of A0 landscape down to that of A6 portrait.
constexpr std::array<FrameLayout, 8> kFrameLayouts = {{
    {{200, 120, 800, 560}, {{420, 120, 600, 280}, 400}},
    {{140, 84, 560, 400}, {{300, 84, 420, 200}, 280}},
    {{100, 60, 400, 280}, {{210, 60, 300, 140}, 200}},
    {{70, 42, 280, 200}, {{150, 42, 210, 100}, 140}},
    {{50, 30, 200, 140}, {{105, 30, 150, 70}, 100}},
    {{35, 21, 140, 100}, {{75, 21, 105, 50}, 70}},
    {{25, 15, 100, 70}, {{53, 15, 75, 35}, 50}},
    {{18, 11, 70, 50}, {{38, 11, 53, 25}, 35}},
}};

constexpr FramePosition kCustomPortraitFrame{30, 50, 140, 200};

struct PaperFormat {
  std::string_view key;
  double width, height;  ///< Upright, in mm.
  int layout;            ///< Its portrait entry of `frame_layouts`; landscape takes the one before.
};

// The look-up compares these keys with a name cut to kSignificantKeyLength, so a key longer than
// three characters would never match.
constexpr std::array<PaperFormat, 9> pfd = {{
    {"A0", 840.9, 1189.2, 1},
    {"A1", 594.6, 840.9, 2},
    {"A2", 420.4, 594.6, 3},
    {"A3", 297.3, 420.4, 4},
    {"A4", 210.2, 297.3, 5},
    {"A5", 148.7, 210.2, 6},
    {"A6", 105.1, 148.7, 7},
    {"LET", 215.9, 279.4, 5},
    {"LEG", 215.9, 355.6, 5},
}};

constexpr std::size_t kEyLength = 16;
constexpr std::size_t kSignificantKeyLength = 3;

/// A thousand kilometres, in mm.
constexpr double kLargestPage = 1e9;

}  // namespace

Corners Paper::box(const Units& units) const {
  // The page size is in mm already and must not be multiplied by the unit.
  if (bb == Corners{}) return {0., 0., p_size[0], p_size[1]};
  Corners box = bb;
  for (double& corner : box) corner *= units.p_unit;
  return box;
}

Corners Paper::box_on_sheet(const Units& units) const {
  Corners c = box(units);
  if (nrot == 0) return c;
  // Exact quarter turns: a rounding error could move an edge by a whole point.
  for (int turn = 0; turn < nrot; ++turn) c = {-c[1], c[0], -c[3], c[2]};
  const auto [x0, y0] = origin_on_sheet();
  // Turning changes which corner is the lower left, so the edges are sorted again. For A4
  // landscape, 0, 0, 297.3, 210.2 turns into 0, 0, -210.2, 297.3, and the origin 210.2, 0 moves it
  // to 0, 0, 210.2, 297.3.
  return {x0 + std::min(c[0], c[2]), y0 + std::min(c[1], c[3]), x0 + std::max(c[0], c[2]),
          y0 + std::max(c[1], c[3])};
}

std::array<double, 2> Paper::origin_on_sheet() const {
  const auto [width, height] = p_size;
  const std::array<double, 2> origins[] = {{0., 0.}, {height, 0.}, {width, height}, {0., width}};
  return origins[nrot];
}

void choose_paper_format(std::string_view key, Paper& paper, Settings& settings,
                         const Messages& messages) {
  std::string name = tessra::c2u(tessra::cut_to(tessra::trim(key), kEyLength));
  if (name.empty()) return;
  const std::size_t underscore = name.find('_');
  const bool landscape = underscore != name.npos && name.compare(underscore, 2, "_L") == 0;
  if (underscore > 0) name = tessra::cut_to(name, underscore);

  const std::string significant = tessra::cut_to(name, kSignificantKeyLength);
  const auto format = std::ranges::find(pfd, std::string_view(significant), &PaperFormat::key);
  if (format == pfd.end()) {
    messages.error("Unsupported paper format " + name + " specified!");
    return;
  }
  paper.p_size = {format->width, format->height};
  if (landscape) std::ranges::reverse(paper.p_size);
  paper.nrot = landscape ? 1 : 0;
  // A4 has layout 5, so upright it takes entry 5 and as A4_L entry 4. Layouts must stay within 1
  // to 7 to keep both indices inside the table.
  const FrameLayout& layout = kFrameLayouts[format->layout - (landscape ? 1 : 0)];
  settings.frames.f_posi = layout.plain.scaled(settings.units.mm());
  settings.frames.f_posi3d = layout.spatial.scaled(settings.units.mm());
}

void choose_paper_size(std::array<double, 2> psize, int rot90, Paper& paper, Settings& settings) {
  paper.p_size = psize;
  // The mask keeps nrot within the four origins of origin_on_sheet, even for negative turns: -1
  // becomes 3.
  paper.nrot = rot90 & 3;
  if (!paper.is_landscape()) {
    settings.frames.f_posi = kCustomPortraitFrame.scaled(settings.units.mm());
  }
}

void repair_paper(Paper& paper, const Units& units, const Messages& messages) {
  const auto is_side = [](double side) { return side > 0. && side <= kLargestPage; };
  // NaN fails these comparisons and counts as illegal. The size is repaired first because box
  // falls back on it when bb is zero.
  if (!std::ranges::all_of(paper.p_size, is_side)) {
    messages.error("Illegal paper size!  Set to A4.");
    paper.p_size = Paper{}.p_size;
  }
  const auto is_edge = [](double edge) { return std::abs(edge) <= kLargestPage; };
  if (!std::ranges::all_of(paper.box(units), is_edge)) {
    messages.error("Illegal bounding box!  Ignored.");
    paper.bb = {};
  }
}

}  // namespace quillo
