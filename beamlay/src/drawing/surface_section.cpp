#include "drawing/surface_section.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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
/// from its apex to its ends; on a flat section, as the offsets themselves.
struct Span {
  double first;   ///< At the first end.
  double second;  ///< At the second end.
};

/// The angle at the centre of curvature from the apex to the point at `v` along the surface. Beyond
/// a quarter circle the section does not go.
double angle_from_apex(const Surface& surface, double v) {
  return std::asin(std::clamp(v * std::abs(surface.c.t), -1., 1.));
}

Span lateral_span(const Surface& surface, const SectionOptions& options) {
  if (!options.ends) return {-surface.rd, surface.rd};
  return {(*options.ends)[0].v, (*options.ends)[1].v};
}

Span span_of(const Surface& surface, const SectionOptions& options) {
  const Span lateral = lateral_span(surface, options);
  return {angle_from_apex(surface, lateral.first), angle_from_apex(surface, lateral.second)};
}

/// The first and the second end of the part to draw.
std::array<Point, 2> ends_of(const Surface& surface, const SectionOptions& options) {
  if (!options.ends) return {surface.edge[1], surface.edge[2]};
  return {surface.to_layout((*options.ends)[0]), surface.to_layout((*options.ends)[1])};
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

/// Angles from the apex within this many units of their last place are told apart from no other.
constexpr double kAngleRoundingUnits = 8;

/// The part of `span` from `low` to `high`, in the sense of `span`; nothing when there is none.
std::optional<Span> part_between(Span span, double low, double high) {
  low = std::max(low, std::min(span.first, span.second));
  high = std::min(high, std::max(span.first, span.second));
  if (low >= high) return std::nullopt;
  return span.first < span.second ? Span{low, high} : Span{high, low};
}

/// The part of `span` that lies within `reach` of `middle`, as far as it can be told apart from the
/// whole; nothing when no point of it does. It keeps the sense of `span`.
std::optional<Span> part_near(const Surface& surface, Span span, Point middle, double reach) {
  // In the surface's own coordinates the centre of curvature lies at (ρ, 0), ρ = 1/c, and the
  // middle at (u, v), at the distance d from it: d − R = (u² + v² − 2 ρ u) / (d + R), which keeps
  // its digits where the radius R dwarfs the window.
  const double rho = 1 / surface.c.t;
  const double radius = std::abs(rho);
  const SurfacePoint m = surface.to_local(middle);
  const double d = std::hypot(m.u - rho, m.v);
  const double beyond = (m.u * m.u + m.v * m.v - 2 * rho * m.u) / (d + radius);
  if (std::abs(beyond) >= reach) return std::nullopt;
  if (d + radius <= reach) return span;
  // The points of the circle within reach lie up to φ either side of the direction to the middle,
  // where their chord gives sin²(φ/2) = (reach² − (d − R)²) / (4 d R). Beyond a quarter turn the
  // part is not worth telling apart.
  const double half_sine_squared = (reach - beyond) * (reach + beyond) / (4 * d * radius);
  if (half_sine_squared >= 0.5) return span;
  const double phi = 2 * std::asin(std::sqrt(half_sine_squared));
  // Seen from the centre, the middle lies at the angle β from the apex: tan β = v / (R − u sgn ρ),
  // as at `point_at`.
  const double nearest = std::atan2(m.v, rho > 0 ? rho - m.u : m.u - rho);
  // An end within rounding of the surface's own is that end.
  const double rounding = kAngleRoundingUnits * kEpsilon * (std::abs(nearest) + phi);
  const double lowest = std::min(span.first, span.second);
  const double highest = std::max(span.first, span.second);
  return part_between(span, nearest - phi <= lowest + rounding ? lowest : nearest - phi,
                      nearest + phi >= highest - rounding ? highest : nearest + phi);
}

/// The same for a flat section, whose span holds lateral offsets.
std::optional<Span> flat_part_near(const Surface& surface, Span span, Point middle, double reach) {
  const SurfacePoint m = surface.to_local(middle);
  if (std::abs(m.u) >= reach) return std::nullopt;
  // Within reach of the middle the line runs h = √(reach² − u²) either side of it.
  const double h = std::sqrt((reach - std::abs(m.u)) * (reach + std::abs(m.u)));
  return part_between(span, m.v - h, m.v + h);
}

/// Around the window of a frame that does not clip, as much as the largest sheet shows, in page mm.
constexpr double kLargestSheet = 2000.;

/// The window of the frame in layout units, with a margin for what can be seen outside it: the
/// width of lines where it clips, and otherwise as much as the largest sheet.
Window visible_window(const LayoutFrame& frame) {
  const double margin = (frame.iopt > 0 ? 1. : kLargestSheet) / frame.scale;  // From page mm.
  return frame.window.grown(margin, margin);
}

/// A part of a section: its span and its first and second end.
struct Piece {
  Span span;
  std::array<Point, 2> ends;
};

/// The part of `whole` near what the frame can show; nothing when no point of it is near.
std::optional<Piece> piece_near_frame(const LayoutFrame& frame, const Surface& surface,
                                      const Piece& whole) {
  const Window window = visible_window(frame);
  const Point middle{(window.x1 + window.x2) / 2, (window.y1 + window.y2) / 2};
  const double reach = std::hypot(window.x2 - window.x1, window.y2 - window.y1) / 2;
  const bool flat = surface.c.t == 0;
  const std::optional<Span> part = flat ? flat_part_near(surface, whole.span, middle, reach)
                                        : part_near(surface, whole.span, middle, reach);
  if (!part) return std::nullopt;
  const auto end_at = [&](double at) {
    return surface.to_layout(flat ? SurfacePoint{.v = at} : point_at(surface, at));
  };
  Piece piece = {*part, whole.ends};
  if (part->first != whole.span.first) piece.ends[0] = end_at(part->first);
  if (part->second != whole.span.second) piece.ends[1] = end_at(part->second);
  return piece;
}

/// Draws the section straight. One drawn by itself that reaches further off its frame than the
/// largest sheet is drawn only near the frame: an interpreter places no point some 50 m off the
/// page at fine resolutions. Returns the number of points.
int draw_straight(int ifrm, const LayoutFrame& frame, const Surface& surface, Piece piece,
                  const SectionOptions& options) {
  const Window far = frame.window.grown(kLargestSheet / frame.scale, kLargestSheet / frame.scale);
  if (options.pm.empty() && !(far.contains(piece.ends[0]) && far.contains(piece.ends[1]))) {
    const std::optional<Piece> near = piece_near_frame(frame, surface, piece);
    if (!near) return 0;
    piece = *near;
  }
  const auto [first, second] = piece.ends;
  quillo::ps_line(ifrm, {.x1 = second.x,
                         .y1 = second.y,
                         .x2 = first.x,
                         .y2 = first.y,
                         .ci = options.ci,
                         .lw = options.lw,
                         .fill = options.fill,
                         .pm = options.pm});
  return 2;
}

/// Draws the section as a polygon whose sides depart from it by no more than the tolerance. A
/// section drawn by itself is drawn only within the window of the frame; one that joins a composite
/// path keeps its ends, for the pieces that join it there. Returns the number of points.
int draw_through_points(int ifrm, const LayoutFrame& frame, const Surface& surface, Span span,
                        double page_radius, const SectionOptions& options) {
  Piece piece = {span, ends_of(surface, options)};
  if (options.pm.empty()) {
    const std::optional<Piece> near = piece_near_frame(frame, surface, piece);
    if (!near) return 0;
    piece = *near;
  }
  span = piece.span;
  const auto [first, second] = piece.ends;
  // A side over the angle δ departs by R (1 - cos(δ/2)) ≤ R δ² / 8 from the circle.
  const double largest_step = std::sqrt(8 * kPolygonTolerance / page_radius);
  const int sides =
      std::max(1, static_cast<int>(std::ceil(std::abs(span.first - span.second) / largest_step)));
  // The points go as offsets from the first, which keeps their digits where the frame's origin
  // lies far off the page.
  std::vector<double> xy = {0, 0};
  for (int k = 1; k < sides; ++k) {
    const Point p =
        surface.to_layout(point_at(surface, span.second + (span.first - span.second) * k / sides));
    xy.insert(xy.end(), {p.x - second.x, p.y - second.y});
  }
  xy.insert(xy.end(), {first.x - second.x, first.y - second.y});
  quillo::ps_plot(ifrm, sides + 1,
                  {.x0 = second.x,
                   .y0 = second.y,
                   .xy = xy,
                   .ci = options.ci,
                   .lw = options.lw,
                   .fill = options.fill,
                   .pm = options.pm});
  return sides + 1;
}

}  // namespace

int plosic(const Model& model, int ifrm, const Surface& surface, const SectionOptions& options) {
  const LayoutFrame& frame = model.fr(ifrm);
  if (surface.c.t == 0) {
    return draw_straight(ifrm, frame, surface,
                         {lateral_span(surface, options), ends_of(surface, options)}, options);
  }

  const Span span = span_of(surface, options);
  const double page_radius = frame.scale / std::abs(surface.c.t);
  // R (1 - cos(Δ/2)) for the angle Δ that the section spans.
  const double quarter = std::sin((span.first - span.second) / 4);
  const double sagitta = 2 * page_radius * quarter * quarter;
  if (sagitta < kNegligibleSagitta) {
    return draw_straight(ifrm, frame, surface, {span, ends_of(surface, options)}, options);
  }
  if (page_radius <= kLargestArcRadius && sagitta >= kFlatArcSagitta &&
      is_drawn_well_as_arc(page_radius, span.first - span.second)) {
    draw_arc(ifrm, frame, surface, span, options);
    return 2;
  }
  return draw_through_points(ifrm, frame, surface, span, page_radius, options);
}

}  // namespace beamlay
