#include "drawing/surface_section.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "quillo/point_plot.hpp"
#include "quillo/primitives.hpp"

namespace beamlay {
namespace {

/// How far a drawn section may depart from its circle, in page mm. The guide promises 0.01; the
/// document's two decimals of internal units and the interpreter's single precision take the rest.
constexpr double kArcTolerance = 0.005;
constexpr double kPolygonTolerance = 0.008;

/// A section that departs less than this from its chord, in page mm, is drawn straight.
constexpr double kNegligibleSagitta = kPolygonTolerance;

/// Up to this radius in page mm an interpreter draws an arc well. Its single precision misplaces
/// the arc by about 1e-7 of the radius, so a larger one is drawn through points computed here.
constexpr double kLargestArcRadius = 1e4;

/// The plot library draws an arc of a smaller sagitta, in page mm, as two lines through its ends
/// and its middle, which depart from it by a quarter of that. Its own bound is 0.2 mm; this one
/// takes in the arcs that it measures a little differently.
constexpr double kFlatArcSagitta = 0.25;

/// An interpreter draws an arc as cubic curves of up to a quarter circle each. The usual curve over
/// the angle θ departs from the arc by R θ⁶ / 55296 at most, 2.7e-4 R for a quarter circle.
bool is_drawn_well_as_arc(double page_radius, double angle) {
  const double piece = std::min(std::abs(angle), kPi / 2);
  return page_radius * std::pow(piece, 6) / 55296 <= kArcTolerance;
}

/// The part of a section between two lateral offsets, as the angles at its centre of curvature
/// from its apex to its ends.
struct Span {
  double first;   ///< At the first end.
  double second;  ///< At the second end.
};

/// The angle at the centre of curvature from the apex to the point at `v` along the surface. Beyond
/// a quarter circle the section does not go.
double angle_from_apex(const Surface& surface, double v) {
  return std::asin(std::clamp(v * std::abs(surface.c.t), -1., 1.));
}

Span span_of(const Surface& surface, const SectionOptions& options) {
  const double first = options.ends ? (*options.ends)[0].v : -surface.rd;
  const double second = options.ends ? (*options.ends)[1].v : surface.rd;
  return {angle_from_apex(surface, first), angle_from_apex(surface, second)};
}

/// The first and the second end of the part to draw.
std::array<Point, 2> ends_of(const Surface& surface, const SectionOptions& options) {
  if (!options.ends) return {surface.edge[1], surface.edge[2]};
  return {surface.to_layout((*options.ends)[0]), surface.to_layout((*options.ends)[1])};
}

void draw_straight(int ifrm, const Surface& surface, const SectionOptions& options) {
  const auto [first, second] = ends_of(surface, options);
  quillo::ps_line(ifrm, {.x1 = second.x,
                         .y1 = second.y,
                         .x2 = first.x,
                         .y2 = first.y,
                         .ci = options.ci,
                         .lw = options.lw,
                         .fill = options.fill,
                         .pm = options.pm});
}

/// The direction from the centre of curvature to the point at angle `beta` from the apex.
double direction_at(const Surface& surface, double beta) {
  return surface.c.t < 0 ? surface.ag + beta : surface.ag + kPi - beta;
}

void draw_arc(int ifrm, const LayoutFrame& frame, const Surface& surface, Span span,
              const SectionOptions& options) {
  const double radius = 1 / surface.c.t;
  const Point centre = surface.to_layout({.u = radius});
  quillo::ps_arc(ifrm, {.x = centre.x,
                        .y = centre.y,
                        .rux = std::abs(radius),
                        .a1 = frame.on_page(direction_at(surface, span.second)),
                        .a2 = frame.on_page(direction_at(surface, span.first)),
                        .ci = options.ci,
                        .lw = options.lw,
                        .fill = options.fill,
                        .pm = options.pm});
}

/// The point of the circle at angle `beta` from the apex: u = 2 sin²(β/2) / c, v = sin β / |c|,
/// which keep their digits however flat the circle is.
SurfacePoint point_at(const Surface& surface, double beta) {
  const double half = std::sin(beta / 2);
  return {.u = 2 * half * half / surface.c.t, .v = std::sin(beta) / std::abs(surface.c.t)};
}

/// Draws the section as a polygon whose sides depart from it by no more than the tolerance.
void draw_through_points(int ifrm, const Surface& surface, Span span, double page_radius,
                         const SectionOptions& options) {
  // A side over the angle δ departs by R (1 - cos(δ/2)) ≤ R δ² / 8 from the circle.
  const double largest_step = std::sqrt(8 * kPolygonTolerance / page_radius);
  const int sides = static_cast<int>(std::ceil(std::abs(span.first - span.second) / largest_step));
  const auto [first, second] = ends_of(surface, options);
  std::vector<double> xy = {second.x, second.y};
  for (int k = 1; k < sides; ++k) {
    const Point p =
        surface.to_layout(point_at(surface, span.second + (span.first - span.second) * k / sides));
    xy.insert(xy.end(), {p.x, p.y});
  }
  xy.insert(xy.end(), {first.x, first.y});
  quillo::ps_plot(
      ifrm, sides + 1,
      {.xy = xy, .ci = options.ci, .lw = options.lw, .fill = options.fill, .pm = options.pm});
}

}  // namespace

void plosic(const Model& model, int ifrm, const Surface& surface, const SectionOptions& options) {
  const LayoutFrame& frame = model.fr(ifrm);
  if (surface.c.t == 0) return draw_straight(ifrm, surface, options);

  const Span span = span_of(surface, options);
  const double page_radius = frame.scale / std::abs(surface.c.t);
  // R (1 - cos(Δ/2)) for the angle Δ that the section spans.
  const double quarter = std::sin((span.first - span.second) / 4);
  const double sagitta = 2 * page_radius * quarter * quarter;
  if (sagitta < kNegligibleSagitta) {
    draw_straight(ifrm, surface, options);
  } else if (page_radius <= kLargestArcRadius && sagitta >= kFlatArcSagitta &&
             is_drawn_well_as_arc(page_radius, span.first - span.second)) {
    draw_arc(ifrm, frame, surface, span, options);
  } else {
    draw_through_points(ifrm, surface, span, page_radius, options);
  }
}

}  // namespace beamlay
