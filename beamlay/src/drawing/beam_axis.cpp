/*
 * Draws a beam piece as a line along its axis, with markers at its waists and the number of its
 * segment. draw_axis settles the colour once and then repeats the drawing for each frame, since
 * marker size and number position depend on the frame's scale.
 */
#include "drawing/beam_axis.hpp"

#include <array>

#include "quillo/colors.hpp"
#include "quillo/point_plot.hpp"
#include "quillo/primitives.hpp"
#include "quillo/text.hpp"

namespace beamlay {
namespace {

/// The waist marker, x along the beam: a bar across it, and half an arrow head on its right.
constexpr std::array wind = {0., 0., 0., 1., -0.1, 1., -0.1, -1., 0., -1., 1., 0.};
// The array holds x and y in turn, so its 12 values are 6 points.
constexpr int kMarkerPoints = wind.size() / 2;
// Leaving out the last point, the tip at (1, 0), reduces the marker to its bar. The tip must
// therefore stay last in the array.
constexpr int kBarPoints = kMarkerPoints - 1;

/// A waist this close to an end, in length units, still lies on the segment.
constexpr double kWaistTolerance = 1e-6;

/// How far beyond the middle the number of a segment stands, as a fraction of its length.
constexpr double kNumberOffset = 0.2;

void draw_waist_markers(const BeamPiece& piece, int ifrm, const LayoutFrame& frame,
                        PerPlaneOf<bool> planes, const DrawingStyle& style) {
  // The marker grows with the waist radius but never falls below wismin_ on the page. Dividing by
  // the scale turns page size into layout size: 2 at a scale of 4 is 0.5.
  const double size = std::max(style.rwi_ * piece.beam.w0, style.wismin_ / frame.scale);
  const auto draw = [&](double z1, int points, int color, double side) {
    // z1 is the position of the start as seen from the waist, so the waist lies at -z1 along the
    // axis.
    const Point waist = piece.at(-z1);
    // A frame with just one axis reversed mirrors the layout, which turns the angle the other way.
    // A side of -1 flips the half arrow head across the axis, so the two planes can be told apart.
    quillo::ps_plot(ifrm, points,
                    {.x0 = waist.x,
                     .y0 = waist.y,
                     .xy = wind,
                     .fill = color,
                     .cl = true,
                     .ang = frame.ux * frame.uy < 0 ? -piece.ang : piece.ang,
                     .sx = size,
                     .sy = side * size});
  };
  const auto holds_waist = [&](double z1) {
    // The waist must lie neither before the start nor beyond the end. With z1 = -30 a piece of
    // length 50 holds it, since 20 is left after it, but one of length 20 ends 10 short.
    return z1 <= kWaistTolerance && z1 + piece.length() >= -kWaistTolerance;
  };

  const bool tangential = planes.t && style.icwit != 0 && holds_waist(piece.beam.z);
  if (tangential) draw(piece.beam.z, kMarkerPoints, style.icwit, 1.);
  if (planes.s && style.icwis != 0 && holds_waist(piece.z1s)) {
    draw(piece.z1s, kMarkerPoints, style.icwis, -1.);
    // The sagittal marker covers the tangential bar where both waists coincide, so that bar is
    // drawn again on top.
    if (tangential) draw(piece.beam.z, kBarPoints, style.icwit, 1.);
  }
}

void draw_number(const BeamPiece& piece, int ifrm, const LayoutFrame& frame,
                 const BeamStyle& style) {
  const Point middle = piece.at(piece.length() / 2);
  // Counted from the middle, so the number stands at 70 percent of the length. For a length of 50
  // at a scale of 2 this is 20 on the page.
  const double ahead = kNumberOffset * frame.scale * piece.length();
  const double c = std::cos(piece.ang);
  const double s = std::sin(piece.ang);
  // The terms with rnfs move the number one font size to the right of the beam's direction.
  const Point shift = frame.on_page(Point{ahead * c + style.rnfs * s, ahead * s - style.rnfs * c});
  quillo::ps_text(ifrm, i2c(piece.number),
                  {.xu = middle.x,
                   .yu = middle.y,
                   .dx = shift.x,
                   .dy = shift.y,
                   .al = "t",
                   .ci = style.rnci,
                   .clip = frame.iopt});
}

}  // namespace

void draw_axis(const BeamPiece& piece, std::span<const int> frames, const BeamStyle& style,
               const BeamPage& page, const Scene& scene) {
  // The colour is not put back afterwards: steps choose it anew for every piece, and cls applies
  // to the last segment, after which draw_beam ends.
  if (!style.steps.empty()) {
    const int color = style.steps.color_of(piece.power, style.ic);
    // A negative colour leaves out the whole piece, with its markers and number.
    if (color < 0) return;
    quillo::set_color({.ci = color, .sel = true});
  } else if (page.cls >= 0 && piece.number == page.last) {
    quillo::set_color({.ci = page.cls, .sel = true});
  }

  const Point from = piece.start.point;
  const Point to = piece.end.point;
  for (const int ifrm : frames) {
    const LayoutFrame& frame = scene.model.fr(ifrm);
    draw_waist_markers(piece, ifrm, frame, page.planes, scene.settings.style);
    // A negative lc hides only the line; an absent one counts as 0 and draws it.
    if (style.lc.value_or(0) >= 0) {
      quillo::ps_line(ifrm, {.x1 = from.x, .y1 = from.y, .x2 = to.x, .y2 = to.y});
    }
    if (style.rnci >= 0) draw_number(piece, ifrm, frame, style);
  }
}

}  // namespace beamlay
