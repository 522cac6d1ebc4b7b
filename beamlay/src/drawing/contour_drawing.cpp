/*
 * Draws the outline of a beam along one piece of a ray, as a filled area, as two edge lines or as
 * both. `draw_contour` has `contour_of` work out both edges between the surfaces at the two ends,
 * once for all frames. It then picks a colour from the page, the style and the power steps, and
 * hands the result to `fill_contour` and `stroke_edge`. If an edge misses a surface, nothing of
 * the piece is drawn.
 */
#include "drawing/contour_drawing.hpp"

#include "drawing/beam_contour.hpp"
#include "drawing/surface_section.hpp"
#include "quillo/colors.hpp"
#include "quillo/point_plot.hpp"

namespace beamlay {
namespace {

/// One side of a contour.
struct Edge {
  SurfacePoint start;
  SurfacePoint end;
  std::vector<double> xy;  ///< The points between the two, as the plot library takes them.

  int points() const { return static_cast<int>(xy.size() / 2); }
};

struct Contour {
  // Both surfaces are held by reference, so they must outlive the contour; the cut made in
  // `draw_contour` does.
  const Surface& first;  ///< The surface at which it starts.
  const Surface& last;   ///< And ends.
  Edge left;
  Edge right;
};

/// Where no surface is, a beam starts with a straight cut across it.
Surface cut_across(const BeamPiece& piece) {
  Surface cut;
  cut.x = piece.start.point.x;
  cut.y = piece.start.point.y;
  cut.set_direction(piece.ang);
  return cut;
}

void warn_of_miss(const BeamPiece& piece, int isf, const Scene& scene) {
  // The start of a beam is no surface of the model, so there is no label to report.
  if (isf <= kBeamStart) return;
  scene.messages.warning("No intersection between contour of ray " + i2c(piece.number) +
                         " and surface " + i2c(isf) + " (\"" + scene.model.sf(isf).label + "\") !");
}

std::optional<Contour> contour_of(const BeamPiece& piece, const Surface& first, double bw,
                                  const Scene& scene) {
  // The sign of `bw` selects the side: positive for the left edge, negative for the right.
  const auto left_start = edge_end(first, piece.start.hit, piece.ang, piece.beam, bw);
  const auto right_start = edge_end(first, piece.start.hit, piece.ang, piece.beam, -bw);
  if (!left_start || !right_start) {
    warn_of_miss(piece, piece.start.isf, scene);
    return std::nullopt;
  }

  const Surface& last = scene.model.sf(piece.end.isf);
  // The far ends need the beam as it is after the length of the piece, not as it started.
  const BeamPlane arriving = propagated(piece.beam, piece.length());
  const auto left_end = edge_end(last, piece.end.hit, piece.ang, arriving, bw);
  const auto right_end = edge_end(last, piece.end.hit, piece.ang, arriving, -bw);
  if (!left_end || !right_end) {
    warn_of_miss(piece, piece.end.isf, scene);
    return std::nullopt;
  }

  const auto edge = [&](const EdgeEnd& start, const EdgeEnd& end, double b) {
    Edge side{start.hit, end.hit, {}};
    for (const Point point : edge_points(piece, b, start.z, end.z)) {
      side.xy.insert(side.xy.end(), {point.x, point.y});
    }
    return side;
  };
  return Contour{first, last, edge(*left_start, *left_end, bw),
                 edge(*right_start, *right_end, -bw)};
}

// The four parts must follow each other around the loop. `plosic` draws from the second of its
// `ends` to the first, so the path runs from right to left along the first surface, up the left
// edge, from left to right along the last surface and back down the right edge. The right points
// are stored from start to end, hence their negative count.
void fill_contour(const Contour& contour, const Model& model, int ifrm, int color) {
  const auto& [first, last, left, right] = contour;
  plosic(model, ifrm, first, {.pm = "b", .ends = {{left.start, right.start}}});
  quillo::ps_plot(ifrm, left.points(), {.xy = left.xy, .pm = "c"});
  plosic(model, ifrm, last, {.pm = "c", .ends = {{right.end, left.end}}});
  quillo::ps_plot(ifrm, -right.points(), {.xy = right.xy, .fill = color, .cl = true, .pm = "e"});
}

void stroke_edge(const Contour& contour, const Edge& edge, int ifrm) {
  const Point start = contour.first.to_layout(edge.start);
  const Point end = contour.last.to_layout(edge.end);
  std::vector<double> xy = {start.x, start.y, end.x, end.y};
  // The inner points go behind the first pair of coordinates: three of them make ten numbers,
  // which are five points.
  xy.insert(xy.begin() + 2, edge.xy.begin(), edge.xy.end());
  quillo::ps_plot(ifrm, edge.points() + 2, {.xy = xy});
}

}  // namespace

void draw_contour(const BeamPiece& piece, std::span<const int> frames, const BeamStyle& style,
                  const BeamPage& page, const Scene& scene) {
  const Surface cut = cut_across(piece);
  const Surface& first = piece.start.isf == kBeamStart ? cut : scene.model.sf(piece.start.isf);
  const std::optional<Contour> contour = contour_of(piece, first, style.bw, scene);
  if (!contour) return;

  // The colour of the newest segment takes precedence over the fill colour and its power steps.
  const bool highlighted = page.cls >= 0 && piece.number == page.last;
  if (highlighted || style.fill >= 0) {
    const int color = highlighted ? page.cls : style.steps.color_of(piece.power, style.fill);
    for (const int ifrm : frames) {
      if (color >= 0) fill_contour(*contour, scene.model, ifrm, color);
    }
    if (!style.styled) return;
  } else if (!style.steps.empty()) {
    // Without a fill the power steps colour the lines instead; a negative colour leaves the
    // segment out.
    const int color = style.steps.color_of(piece.power, style.lc.value_or(style.ic));
    if (color < 0) return;
    quillo::set_color({.ci = color, .sel = true});
  }

  for (const int ifrm : frames) {
    stroke_edge(*contour, contour->right, ifrm);
    stroke_edge(*contour, contour->left, ifrm);
  }
}

}  // namespace beamlay
