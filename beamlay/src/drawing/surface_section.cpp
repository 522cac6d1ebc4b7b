#include "drawing/surface_section.hpp"

#include <algorithm>

#include "quillo/primitives.hpp"

namespace beamlay {
namespace {

/// Below this curvature, per length unit, a section is drawn straight.
constexpr double kFlatCurvature = 1e-4;

/// So it is above this radius in page mm. PostScript computes with seven digits, which misplaces
/// such an arc by more than it departs from its chord.
constexpr double kLargestPageRadius = 1e5;

void draw_straight(int ifrm, const Surface& surface, const SectionOptions& options) {
  const Point first = options.ends ? surface.to_layout((*options.ends)[0]) : surface.edge[1];
  const Point second = options.ends ? surface.to_layout((*options.ends)[1]) : surface.edge[2];
  quillo::ps_line(ifrm, {.x1 = second.x,
                         .y1 = second.y,
                         .x2 = first.x,
                         .y2 = first.y,
                         .ci = options.ci,
                         .lw = options.lw,
                         .fill = options.fill,
                         .pm = options.pm});
}

/// The direction from the centre of curvature to the point at `v` along the surface.
double angle_at(const Surface& surface, double v) {
  const double beta = std::asin(std::clamp(v * std::abs(surface.c.t), -1., 1.));
  return surface.c.t < 0 ? surface.ag + beta : surface.ag + kPi - beta;
}

void draw_arc(int ifrm, const LayoutFrame& frame, const Surface& surface,
              const SectionOptions& options) {
  const double radius = 1 / surface.c.t;
  const Point centre = surface.to_layout({.u = radius});
  const double first = options.ends ? (*options.ends)[0].v : -surface.rd;
  const double second = options.ends ? (*options.ends)[1].v : surface.rd;
  quillo::ps_arc(ifrm, {.x = centre.x,
                        .y = centre.y,
                        .rux = std::abs(radius),
                        .a1 = frame.on_page(angle_at(surface, second)),
                        .a2 = frame.on_page(angle_at(surface, first)),
                        .ci = options.ci,
                        .lw = options.lw,
                        .fill = options.fill,
                        .pm = options.pm});
}

}  // namespace

void plosic(const Model& model, int ifrm, const Surface& surface, const SectionOptions& options) {
  const LayoutFrame& frame = model.fr(ifrm);
  if (std::abs(surface.c.t) < std::max(kFlatCurvature, frame.scale / kLargestPageRadius)) {
    draw_straight(ifrm, surface, options);
  } else {
    draw_arc(ifrm, frame, surface, options);
  }
}

}  // namespace beamlay
