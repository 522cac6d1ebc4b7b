/*
 * Closes the outline of the newest component. coco lets link_rims find the gaps between its
 * surfaces, bridges each gap with a flat surface from completion_surface and translates the loop
 * into surface numbers of the model. The added surfaces take their component and label from the
 * first surface and their powers from the defaults.
 */
#include "reader/completion.hpp"

#include "model/allocators.hpp"
#include "model/outlines.hpp"
#include "reader/rim_links.hpp"
#include "reader/surface_label.hpp"

namespace beamlay {
namespace {

/// The letter a asks for the actions that suit the powers; the stronger beam goes on first.
std::string completion_actions(char letter, const SurfaceDefaults& defaults) {
  if (letter != 'a') return {letter};
  if (defaults.csre == 0) return defaults.cstr == 0 ? "d" : "t";
  if (defaults.cstr == 0) return "r";
  // With csre 0.7 and cstr 0.3 this is "{str}"; equal powers give "{srt}".
  return defaults.cstr < defaults.csre ? "{str}" : "{srt}";
}

/// The flat surface with the edge points `p` and `q`.
Surface completion_surface(Point p, Point q, const Surface& primary, const Level& level) {
  const SurfaceDefaults& defaults = level.settings.defaults;
  Surface surface;
  surface.act = completion_actions(level.cacs, defaults);
  surface.label = label_after(primary, '-');
  surface.sc = level.isc;
  surface.icp = primary.icp;
  surface.r = std::sqrt(defaults.csre);
  surface.t = std::sqrt(defaults.cstr);
  surface.x = (p.x + q.x) / 2;
  surface.y = (p.y + q.y) / 2;
  // The direction is that from p to q, turned clockwise by a quarter turn: p = (0, 0) and q = (0,
  // 2) give angle 0, with the apex at (0, 1) and rd = 1.
  surface.set_direction(std::atan2(p.x - q.x, q.y - p.y));
  surface.rd = distance(p, q) / 2;
  surface.edge = {surface.apex(), p, q};
  return surface;
}

}  // namespace

std::vector<int> coco(int isf1, const Level& level) {
  Model& model = level.model;
  const int last_given = model.ns();
  if (last_given == isf1) {
    model.cp.back().med = kNoVolume;
    return {};
  }

  // Links count from 0 within the component: with isf1 = 5, index 2 is surface 7.
  const auto number = [isf1](std::size_t i) { return isf1 + static_cast<int>(i); };
  const RimLinks links = link_rims({&model.sf(isf1), model.sf.end()});
  for (const Gap& gap : links.gaps) {
    Surface surface = completion_surface(model.sf(number(gap.a)).edge[2],
                                         model.sf(number(gap.b)).edge[1], model.sf(isf1), level);
    alloc_sf(model, level.messages()) = std::move(surface);
  }
  set_fc(model, last_given + 1, model.ns());

  // The surfaces added above stay in the model even then.
  if (links.loop.empty()) {
    level.where.warning("Completion of component '" + model.sf(isf1).label +
                        "' failed! Interior not plotted.");
  }
  std::vector<int> outline;
  for (const std::size_t i : links.loop) outline.push_back(number(i));
  return outline;
}

}  // namespace beamlay
