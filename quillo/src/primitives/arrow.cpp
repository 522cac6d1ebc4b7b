#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "document/state.hpp"
#include "frames/placement.hpp"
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

/// Where an arrow points. Lengths are in length units from the frame's lower left corner.
struct Tip {
  double x;
  double y;
  double ang = 0.;  ///< Direction on the page in radians.
};

/// Lengths are in internal units.
struct Head {
  double length;
  double half_width;
  double notch;      ///< Depth of the notch in the rear.
  double half_line;  ///< Half the line width.
  bool stroked;
  double miter_limit;  ///< Of the stroke, as the interpreter reads it.

  /// By how much the stroke overshoots the tip. With a the half of the tip's angle, the miter's
  /// point lies hw / sin(a) beyond it; where 1 / sin(a) passes the miter limit, the tip is bevelled
  /// instead, and the bevel's corners lie hw sin(a) beyond it.
  double set_back() const {
    if (!stroked || half_width <= 0.) return 0.;
    const double sine = half_width / std::hypot(length, half_width);
    return 1. / sine <= miter_limit ? half_line / sine : half_line * sine;
  }
};

/// The miter limit of a head's stroke, 1 / sin(half the sharpest tip's angle), as the document
/// holds it.
double written_miter_limit(const LineWriter& out) {
  return std::round(1. / std::sin(kSharpestTip / 2.) / out.resolution()) * out.resolution();
}

Head head_of(const State& state, double lh, const ArrowOptions& options) {
  const ArrowDefaults& defaults = state.settings.arrows;
  const double length = std::abs(lh) * state.gsf();
  return {.length = length,
          .half_width = options.wd.value_or(defaults.wd_ar) * length / 2.,
          .notch = options.sg.value_or(defaults.sg_ar) * length,
          .half_line = 0.5 * state.gsf() * options.lw.value_or(state.graphics.pen.clw),
          .stroked = !options.fill || options.ci || options.lw || options.lp,
          .miter_limit = written_miter_limit(state.out)};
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

/// None, after an error message, when the head cannot be drawn.
std::optional<Transformation> place_head(const State& state, int nf, const Head& head,
                                         const Tip& tip) {
  if (!state.messages.check_writable(
          {head.length, head.half_width, head.notch, head.half_line, head.set_back()})) {
    return {};
  }
  return xf(state, nf, {.x = {.from_begin = tip.x}, .y = {.from_begin = tip.y}, .ang = tip.ang});
}

/// Head and shaft are two pieces of one path: the head begins it, the shaft ends it.
PathMode head_mode(PathMode arrow, bool with_shaft) {
  if (!with_shaft) return arrow;
  return arrow == PathMode::whole || arrow == PathMode::begin ? PathMode::begin : PathMode::middle;
}

/// Leaves a procedure on the operand stack that traces a band over the head and its stroke. The
/// next line of the path is clipped against it.
void leave_cover(State& state, const Head& head, const Transformation& place) {
  const double margin = kCoverMargin / state.settings.units.i_unit;
  state.out.write("{" + place.tross(), head.length + head.set_back() + margin,
                  head.half_width + head.half_line, head.notch, margin, "AB", place.retross + "}");
  ++state.path.noa;
}

/// Takes the head's cover out of the clip region at once, for the shaft that follows. The path
/// begun before the head is not painted yet, so it is kept aside as a user path meanwhile.
void clip_out_cover(State& state, const Head& head, const Transformation& place) {
  state.out.write("false upath");
  leave_cover(state, head, place);
  apply_anti_clip(state, PathMode::middle);
  state.out.write("uappend");
}

void draw_head(State& state, int nf, const Head& head, const Transformation& place, PathMode mode,
               bool with_shaft, const ArrowOptions& options) {
  begin_piece(state, nf, mode, options.clip);
  state.out.write(place.tross(), head.length, head.half_width, head.notch, head.set_back(), "AH");
  if (options.fill) fill_path(state, *options.fill);
  if (head.stroked) {
    stroke_path(state, mode,
                {.ci = options.ci,
                 .lw = options.lw,
                 .lp = options.lp,
                 .lcap = 0,
                 .ljoin = 0,
                 .ma = kSharpestTip});
  }
  // No line follows the end of a path, so covers that still wait are used up here.
  if (mode == PathMode::end) apply_anti_clip(state, mode);
  end_piece(state, mode, place.retross);
  if (mode == PathMode::begin || (mode == PathMode::middle && state.path.noa > 0)) {
    leave_cover(state, head, place);
  } else if (mode == PathMode::middle && with_shaft) {
    clip_out_cover(state, head, place);
  }
}

void draw_shaft(State& state, int nf, const Tip& tip, PathMode arrow_mode,
                const ArrowOptions& options) {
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
  const std::optional<Transformation> place =
      tip ? place_head(state, nf, head, *tip) : std::nullopt;
  if (!place) {
    skip_arrow(state, nf, mode, options);
    return;
  }
  const bool with_shaft = options.lsh.has_value();
  draw_head(state, nf, head, *place, head_mode(mode, with_shaft), with_shaft, options);
  if (options.lsh) draw_shaft(state, nf, *tip, mode, options);
}

}  // namespace quillo
