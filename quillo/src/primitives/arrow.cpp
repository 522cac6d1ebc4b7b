#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>

#include "document/state.hpp"
#include "frames/placement.hpp"
#include "primitives/arc_as_lines.hpp"
#include "primitives/line.hpp"
#include "primitives/path.hpp"
#include "quillo/arrows.hpp"
#include "tessra/call_stack.hpp"

namespace quillo {
namespace {

/// How far a head's cover reaches beyond the tip, in mm.
constexpr double kCoverMargin = 0.2;
/// Tips down to this angle, in radians, are stroked as points and not cut off.
constexpr double kSharpestTip = 0.1;
/// How near, relatively, a corner's miter ratio may come to the miter limit.
constexpr double kMiterMargin = 0.01;

/// Where an arrow points. Lengths are in length units from the frame's lower left corner.
struct Tip {
  double x;
  double y;
  double ang = 0.;  ///< Direction on the page in radians.
};

/// A corner of a head's outline in internal units.
struct Corner {
  double x;
  double y;
};

/// A head's closed outline in internal units: the tip at the origin with the head pointing along x,
/// a rear corner, the notch and the other rear corner.
using Outline = std::array<Corner, 4>;

/// The corner `i` of `outline` and its neighbours.
struct CornerAt {
  Corner before, here, after;

  CornerAt(const Outline& outline, std::size_t i)
      : before(outline[(i + 3) % 4]), here(outline[i]), after(outline[(i + 1) % 4]) {}

  /// 1 / sin(θ / 2) for the corner's angle θ: the length of its miter over the line width. Infinite
  /// where the corner has no angle.
  double miter_ratio() const {
    const double bx = before.x - here.x, by = before.y - here.y;
    const double ax = after.x - here.x, ay = after.y - here.y;
    const double lengths = std::hypot(bx, by) * std::hypot(ax, ay);
    if (lengths == 0.) return std::numeric_limits<double>::infinity();
    // sin²(θ / 2) = (1 - cos θ) / 2
    const double half_sine = std::sqrt(std::max(0., (1. - (bx * ax + by * ay) / lengths) / 2.));
    return 1. / half_sine;
  }
};

/// How far along x the stroke of `outline` reaches, with miter joins and half a line width
/// `half_line`. The band of an edge reaches half_line |sin| beyond its ends, sin being that of the
/// edge's slope. A corner is mitred where its miter ratio is within `miter_limit`, and its miter
/// reaches half_line times that ratio out along the corner's bisector; a bevel adds nothing to the
/// bands of the edges.
double stroke_reach(const Outline& outline, double half_line, double miter_limit) {
  double reach = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const CornerAt corner(outline, i);
    const Corner &here = corner.here, &after = corner.after;
    const double edge = std::hypot(after.x - here.x, after.y - here.y);
    if (edge > 0.) {
      const double band = half_line * std::abs(after.y - here.y) / edge;
      reach = std::max(reach, std::max(here.x, after.x) + band);
    }
    const double ratio = corner.miter_ratio();
    if (ratio > miter_limit) continue;
    // The sum of the unit vectors towards both neighbours points into the corner's angle.
    const Corner& before = corner.before;
    const double back = std::hypot(before.x - here.x, before.y - here.y);
    const double ux = (before.x - here.x) / back + (after.x - here.x) / edge;
    const double uy = (before.y - here.y) / back + (after.y - here.y) / edge;
    const double sum = std::hypot(ux, uy);
    if (sum > 0.) reach = std::max(reach, here.x - half_line * ratio * ux / sum);
  }
  return reach;
}

/// `x` as the document holds it.
double held_by(const LineWriter& out, double x) {
  return std::strtod(out.r2c(x).c_str(), nullptr);
}

/// The miter limit for the stroke of `outline`: that of the sharpest tip, as the document holds it.
/// The interpreter decides between miter and bevel on its device, where the outline is rounded
/// once more, and a miter as sharp as that is long and thin, so that the least change of its angle
/// moves its point. A corner within kMiterMargin of the limit therefore lowers the limit clear of
/// itself, and is bevelled.
double miter_limit_for(const LineWriter& out, const Outline& outline) {
  double limit = held_by(out, 1. / std::sin(kSharpestTip / 2.));
  std::array<double, 4> ratios{};
  for (std::size_t i = 0; i < outline.size(); ++i) ratios[i] = CornerAt(outline, i).miter_ratio();
  std::ranges::sort(ratios, std::ranges::greater());
  for (const double ratio : ratios) {
    if (ratio <= limit / (1. + kMiterMargin) || ratio > limit * (1. + kMiterMargin)) continue;
    limit =
        held_by(out, std::floor(ratio / (1. + kMiterMargin) / out.resolution()) * out.resolution());
  }
  return limit;
}

/// Lengths are in internal units.
struct Head {
  double length;
  double half_width;
  double notch;      ///< Depth of the notch in the rear.
  double half_line;  ///< Half the line width.
  bool stroked;

  /// The outline as the document holds it, rounded: near the miter limit that decides between
  /// miter and bevel.
  Outline outline(const LineWriter& out) const {
    const double l = held_by(out, length), w = held_by(out, half_width), s = held_by(out, notch);
    return {{{0., 0.}, {-l, w}, {s - l, 0.}, {-l, -w}}};
  }

  /// The miter angle of the stroke in radians, for ps_set.
  double miter_angle(const LineWriter& out) const {
    const double limit = miter_limit_for(out, outline(out));
    return limit == held_by(out, 1. / std::sin(kSharpestTip / 2.)) ? kSharpestTip
                                                                   : 2. * std::asin(1. / limit);
  }

  /// How far the head is drawn back from its point, so that its stroke ends there. The stroke
  /// overshoots the outline's tip by its miter or bevel, and that of the rear overtakes the tip of
  /// a head shorter than half the line width.
  double set_back(const LineWriter& out) const {
    if (!stroked || half_width <= 0.) return 0.;
    const Outline held = outline(out);
    return std::max(
        0., stroke_reach(held, held_by(out, 2. * half_line) / 2., miter_limit_for(out, held)));
  }
};

Head head_of(const State& state, double lh, const ArrowOptions& options) {
  const ArrowDefaults& defaults = state.settings.arrows;
  const double length = std::abs(lh) * state.gsf();
  return {.length = length,
          .half_width = options.wd.value_or(defaults.wd_ar) * length / 2.,
          .notch = options.sg.value_or(defaults.sg_ar) * length,
          .half_line = 0.5 * state.gsf() * options.lw.value_or(state.graphics.pen.clw),
          .stroked = !options.fill || options.ci || options.lw || options.lp};
}

Tip tip_at(const State& state, const PlotFrame& frame, double x, double y) {
  return {frame.x.u2p(x) / state.gsf(), frame.y.u2p(y) / state.gsf()};
}

double direction(const Tip& from, const Tip& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

/// The tip on point `ia` of the curve, pointing on along it or, for `backwards`, back.
std::optional<Tip> tip_on_curve(const State& state, const PlotFrame& frame, bool backwards,
                                const ArrowOptions& options) {
  const bool paired = !options.xy.empty();
  const std::ptrdiff_t count = paired ? std::ssize(options.xy) / 2
                                      : std::min(std::ssize(options.xa), std::ssize(options.ya));
  const auto exists = [&](std::ptrdiff_t k) { return k >= 1 && k <= count; };
  const auto point = [&](std::ptrdiff_t k) {
    return paired ? tip_at(state, frame, options.xy[2 * k - 2], options.xy[2 * k - 1])
                  : tip_at(state, frame, options.xa[k - 1], options.ya[k - 1]);
  };

  const std::ptrdiff_t k = options.ia;
  if (!exists(k)) {
    state.messages.error("Index ia = " + i2c(options.ia) + " is outside the array!  Skipped.");
    return {};
  }
  Tip tip = point(k);
  const int step = backwards ? -1 : 1;
  if (exists(k - step)) {
    tip.ang = direction(point(k - step), tip);
  } else {
    state.messages.warning(
        "2nd point to determine angle is outside the array! Try reversing the sign of 'lh'.");
    if (exists(k + step)) tip.ang = direction(tip, point(k + step));
  }
  return tip;
}

std::optional<Tip> find_tip(const State& state, const PlotFrame& frame, double lh,
                            const ArrowOptions& options) {
  std::optional<Tip> tip;
  if (!options.xy.empty() || (!options.xa.empty() && !options.ya.empty())) {
    tip = tip_on_curve(state, frame, std::signbit(lh), options);
  } else if (options.x && options.y) {
    tip = tip_at(state, frame, *options.x, *options.y);
  } else {
    state.messages.fatal("Specification of position misssing!");
  }
  if (tip) tip->ang = within_one_turn(tip->ang + options.ang);
  return tip;
}

/// Where a head is drawn.
struct HeadPlace {
  Transformation transformation;
  /// Where the tip lies beyond reach, the head's system on the page, in which its corners are given
  /// on the page instead (see `is_placed_beyond_reach`).
  std::optional<PageMapping> on_page;

  /// What the head is written under, `joined` to a composite group or not.
  Transformation written(bool joined) const {
    return *written_transformation(transformation, on_page, on_page.has_value(), joined, false);
  }
};

/// None, after an error message, when the head cannot be drawn.
std::optional<HeadPlace> place_head(const State& state, int nf, const Head& head, const Tip& tip) {
  // The set-back is measured on the written outline, so that must be writable first.
  if (!state.messages.check_writable(
          {head.length, head.half_width, head.notch, 2. * head.half_line}) ||
      !state.messages.check_writable({head.set_back(state.out)})) {
    return {};
  }
  const Placement placement{.x = {.from_begin = tip.x}, .y = {.from_begin = tip.y}, .ang = tip.ang};
  const std::optional<Transformation> transformation = xf(state, nf, placement);
  if (!transformation) return {};
  std::optional<PageMapping> mapping = page_mapping(state, nf, placement);
  if (!is_placed_beyond_reach(mapping, state.settings.units.i_unit)) mapping.reset();
  return HeadPlace{*transformation, mapping};
}

/// Writes the closed outline through `corners`, given in the head's system, on the page. Like the
/// prolog's AH and AB it begins with a real move, which a composite group does not turn into a
/// line.
void write_on_page(State& state, const PageMapping& mapping,
                   std::initializer_list<std::array<double, 2>> corners) {
  ReachablePath path(state.out, state.settings.units.i_unit);
  const PagePoint start = mapping((*corners.begin())[0], (*corners.begin())[1]);
  path.begin(start, "moveto");
  for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner) {
    path.line_to(mapping((*corner)[0], (*corner)[1]));
  }
  path.line_to(start);
  state.out.write("CL");
}

/// Head and shaft are two pieces of one path: the head begins it, the shaft ends it.
PathMode head_mode(PathMode arrow, bool with_shaft) {
  if (!with_shaft) return arrow;
  return arrow == PathMode::whole || arrow == PathMode::begin ? PathMode::begin : PathMode::middle;
}

/// Leaves a procedure on the operand stack that traces a band over the head and its stroke. The
/// next line of the path is clipped against it.
void leave_cover(State& state, const Head& head, const HeadPlace& place) {
  const double margin = kCoverMargin / state.settings.units.i_unit;
  const double length = head.length + head.set_back(state.out) + margin;
  const double width = head.half_width + head.half_line;
  if (place.on_page) {
    // It is drawn wherever a clip takes it, within a composite group or not.
    state.out.write("{" + place.written(true).tross());
    write_on_page(state, *place.on_page,
                  {{margin, width},
                   {-length + margin, width},
                   {-length + margin + head.notch, 0.},
                   {-length + margin, -width},
                   {margin, -width}});
    state.out.write("}");
  } else {
    const Transformation& t = place.transformation;
    state.out.write("{" + t.tross(), length, width, head.notch, margin, "AB", t.retross + "}");
  }
  ++state.path.noa;
}

/// Takes the head's cover out of the clip region at once, for the shaft that follows. The path
/// begun before the head is not painted yet, so it is kept aside meanwhile: as a chain of nodes
/// [{x y moveto} next] behind an empty one, which holds a path of any length, together with the
/// coordinate system that it was kept in, since the cover's placement may leave another one.
void clip_out_cover(State& state, const Head& head, const HeadPlace& place) {
  state.out.write("1 dict begin", "/KN{array astore cvx null 2 array astore X 1 2 I put}def",
                  "[{}null]D", "{/moveto load 3 KN}{/lineto load 3 KN}",
                  "{/curveto load 7 KN}{/closepath load 1 KN}", "pathforall pop end",
                  "matrix currentmatrix");
  leave_cover(state, head, place);
  apply_anti_clip(state, PathMode::middle);
  state.out.write("matrix currentmatrix X setmatrix X",
                  "{1 get D null eq{pop exit}if D 0 get exec}loop setmatrix");
}

void draw_head(State& state, int nf, const Head& head, const HeadPlace& place, PathMode mode,
               bool with_shaft, const ArrowOptions& options) {
  // A head amid a path that another figure has begun is painted at once. It is a path of its own
  // there, within the clip of that path, so that the path's end does not paint it again and the
  // path goes on from where it was before the head.
  const bool amid = mode == PathMode::middle;
  const PathMode own_mode = amid ? PathMode::whole : mode;
  const Transformation written = place.written(joins_previous(state, own_mode));
  begin_piece(state, nf, own_mode, amid ? std::optional(0) : options.clip);
  // Heads painted before it are taken out of the path that it ends, which would paint them again.
  if (mode == PathMode::end) apply_anti_clip(state, mode);
  state.out.write(written.tross());
  if (place.on_page) {
    const double tip = -head.set_back(state.out);
    const double rear = tip - head.length;
    write_on_page(
        state, *place.on_page,
        {{tip, 0.}, {rear, head.half_width}, {rear + head.notch, 0.}, {rear, -head.half_width}});
  } else {
    state.out.write(head.length, head.half_width, head.notch, head.set_back(state.out), "AH");
  }
  if (options.fill) fill_path(state, *options.fill);
  if (head.stroked) {
    stroke_path(state, own_mode,
                {.ci = options.ci,
                 .lw = options.lw,
                 .lp = options.lp,
                 .lcap = 0,
                 .ljoin = 0,
                 .ma = head.miter_angle(state.out)});
  }
  end_piece(state, own_mode, written.retross);
  // The shaft of a head amid the path starts at its point, not joined to the path's last piece.
  if (amid && with_shaft) unjoin_next_piece(state);
  if (mode == PathMode::begin || (mode == PathMode::middle && state.path.noa > 0)) {
    leave_cover(state, head, place);
  } else if (mode == PathMode::middle && with_shaft) {
    clip_out_cover(state, head, place);
  }
}

void draw_shaft(State& state, int nf, const Tip& tip, PathMode arrow_mode, const Head& head,
                const ArrowOptions& options) {
  // A shaft that the caller's path paints, also as its end, ends square at the point, whatever cap
  // the path has. The stroke of a head that begins the path has set that cap already.
  const bool in_callers_path = arrow_mode != PathMode::whole;
  if (in_callers_path && !(arrow_mode == PathMode::begin && head.stroked)) {
    ps_set(state, {.lcap = 0});
  }
  ps_line(state, nf,
          {.x1l = tip.x,
           .y1b = tip.y,
           .len = -*options.lsh,
           .ang = tip.ang,
           .ci = options.ci,
           .lw = options.lw,
           .lp = options.lp,
           .clip = options.clip,
           .fill = options.fill,
           .pm = ends_path(arrow_mode) ? "e" : "c"});
}

/// Begins or ends the caller's composite path in place of an arrow that cannot be drawn.
void skip_arrow(State& state, int nf, PathMode mode, const ArrowOptions& options) {
  apply_anti_clip(state, mode);
  draw_piece(state, {.nf = nf, .mode = mode, .clip = options.clip, .fill = {}, .style = {}}, {},
             {});
}

}  // namespace

void ps_arrow(int nf, double lh, const ArrowOptions& options) {
  State& state = plot_state();
  if (is_skipped(state.fr, nf)) return;
  const tessra::CallScope scope("PS_ARROW");
  const PlotFrame& frame = required_frame(state, nf);

  const PathMode mode = path_mode(state.path, options.pm);
  const Head head = head_of(state, lh, options);
  const std::optional<Tip> tip = find_tip(state, frame, lh, options);
  const std::optional<HeadPlace> place = tip ? place_head(state, nf, head, *tip) : std::nullopt;
  if (!place) {
    skip_arrow(state, nf, mode, options);
    return;
  }
  const bool with_shaft = options.lsh.has_value();
  draw_head(state, nf, head, *place, head_mode(mode, with_shaft), with_shaft, options);
  if (options.lsh) draw_shaft(state, nf, *tip, mode, head, options);
}

}  // namespace quillo
