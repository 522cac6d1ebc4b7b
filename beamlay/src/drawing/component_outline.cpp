/*
 * Draws components as single paths strung together from surface sections, inside an `OutlineGroup`
 * that must outlive the drawing because its destructor writes the "GR" to its constructor's "GS".
 */
#include "drawing/component_outline.hpp"

#include "drawing/surface_section.hpp"
#include "quillo/colors.hpp"
#include "quillo/output.hpp"

namespace beamlay {

OutlineGroup::OutlineGroup(const Model& model, DrawingStyle& style, Groups& groups)
    : drawing_(model.nfrm() > 0) {
  if (!drawing_) return;
  if (!style.icc_) style.icc_ = quillo::set_color({.rgb = style.rgb_d});
  groups.next("GS");
}

OutlineGroup::~OutlineGroup() {
  if (drawing_) quillo::ps_out({"GR"});
}

int redefine_fill_color(int index, const std::array<double, 3>& rgb) {
  return quillo::set_color({.rgb = rgb, .ci = index > 0 ? std::optional(index) : std::nullopt});
}

bool check_fill_color(int fill) {
  return fill < 0 || quillo::set_color({.ci = fill}) == fill;
}

int draw_component_outline(int ifrm, const Model& model, std::span<const int> outline, int fill) {
  int points = 0;
  const auto draw = [&](int isf, const SectionOptions& options) {
    points += plosic(model, ifrm, model.sf(isf), options);
  };
  // Needs at least two surfaces: the first begins the path with "b", the last ends it with "e",
  // and the unsigned `size() - 2` would wrap around for a single one.
  draw(outline.front(), {.pm = "b"});
  for (const int isf : outline.subspan(1, outline.size() - 2)) draw(isf, {.pm = "c"});
  draw(outline.back(),
       fill >= 0 ? SectionOptions{.fill = fill, .pm = "e"} : SectionOptions{.pm = "e", .lw = 0.});
  return points;
}

}  // namespace beamlay
