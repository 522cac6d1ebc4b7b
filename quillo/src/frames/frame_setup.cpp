/*
 * Stores the mapping from user values to page positions for a numbered frame, then writes its
 * definitions and draws its fill and axes. Options are merged with the default position and scaled
 * to internal units, and both axes are checked before the frame's entry is overwritten or its
 * definitions are written. Conversions such as u2p read the stored axes, so the setup has to come
 * first.
 */
#include "frames/frame_setup.hpp"

#include <algorithm>
#include <cmath>

#include "document/state.hpp"
#include "frames/axes.hpp"
#include "primitives/rectangle.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

// Beyond these limits a frame is probably a slip. The sides are in internal units.
constexpr double kMostDecadesBetweenSides = 1.7;
constexpr double kLongestSide = 50000.;
constexpr double kShortestSide = 10.;

/// `axis` with its scale and offset filled in.
FrameAxis with_mapping(FrameAxis axis) {
  // A linearised span of 50 on a length of 100 gives a scale of 2. Equal ends make the divisor
  // zero; check_axes looks at the range afterwards, before the result is stored.
  axis.sc = axis.len / (axis.linearised(axis.end) - axis.linearised(axis.beg));
  axis.off = axis.scaled(axis.beg);
  return axis;
}

bool is_finite(const FrameAxis& axis) {
  // The difference catches an infinity or NaN at either end, and also finite ends such as -1e308
  // and 1e308, whose distance overflows.
  return std::isfinite(axis.end - axis.beg) && is_writable(axis.bl) && is_writable(axis.len) &&
         is_writable(axis.off);
}

/// Marks `frame` invalid, after an error for each reason, if it cannot have these axes.
void check_axes(PlotFrame& frame, const FrameAxis& x, const FrameAxis& y,
                const Messages& messages) {
  check_range(frame, x.beg, x.end, kXErrors, messages);
  check_range(frame, y.beg, y.end, kYErrors, messages);
  if (!x.lin) check_log_range(frame, x.beg, x.end, kXErrors, messages);
  if (!y.lin) check_log_range(frame, y.beg, y.end, kYErrors, messages);
  // The clip field doubles as the mark of validity, so a frame that already carries a negative one
  // gets no further message here.
  if (frame.clip >= 0 && !(is_finite(x) && is_finite(y))) {
    messages.not_writable();
    frame.clip = kInvalidFrame;
  }
}

void warn_of_odd_size(const State& state, int nf, double xlen, double ylen) {
  const auto [shorter, longer] = std::minmax(xlen, ylen);
  // The short side is tested first, so the division below never meets a zero. Sides of 100 and
  // 6000 keep both limits but still warn, as log10(60) is about 1.78.
  if (shorter >= kShortestSide && longer <= kLongestSide &&
      std::log10(longer / shorter) <= kMostDecadesBetweenSides) {
    return;
  }
  state.messages.warning("Frame " + i2c(nf) +
                         ":  Is this correct?  xlen = " + state.out.r2c(xlen / state.gsf()) +
                         " mm,  ylen = " + state.out.r2c(ylen / state.gsf()) + " mm");
}

/// Defines the frame's clip procedure and stored point, and resets the extent of tic labels.
void write_definitions(LineWriter& out, int nf, const PlotFrame& frame) {
  out.write('/' + clip_procedure_name(nf) + '{' + out.r2c(frame.x.bl), frame.y.bl, frame.x.len,
            frame.y.len, "RC}BD");
  out.write('/' + stored_point_name(nf) + " 0. 0. SP/my 0. def");
}

FramePosition position_of(const FrameOptions& options, const FramePosition& fallback) {
  return {options.xbl.value_or(fallback.xbl), options.ybl.value_or(fallback.ybl),
          options.xlen.value_or(fallback.xlen), options.ylen.value_or(fallback.ylen)};
}

}  // namespace

void ps_frame(State& state, int nf, double x1, double y1, double x2, double y2,
              const FrameOptions& options) {
  if (nf < 0) return;
  const tessra::CallScope scope("PS_FRAME");
  init_on_demand(state);
  const DrawnApart apart(state);

  const FramePosition position = position_of(options, state.settings.frames.f_posi);
  const auto [xbl, ybl, xlen, ylen] = position.scaled(state.gsf());
  const FrameAxis x = with_mapping({!options.logx, xbl, xlen, x1, x2});
  const FrameAxis y = with_mapping({!options.logy, ybl, ylen, y1, y2});
  PlotFrame& frame = alloc_fr(state, nf);
  check_axes(frame, x, y, state.messages);
  if (give_up_if_invalid(state, nf)) return;
  // Only a warning: the new setup still replaces the old one. The flag has to be read before the
  // assignment below clears it.
  if (!frame.fresh) state.messages.warning("A frame #" + i2c(nf) + " has already been set up!");
  warn_of_odd_size(state, nf, xlen, ylen);

  frame = {.clip = options.clip, .fresh = false, .x = x, .y = y};
  write_definitions(state.out, nf, frame);
  note_stored_point(state, stored_point_name(nf), std::array{0., 0.});
  if (options.fill) {
    // Takes the lengths from before the scaling by gsf, unlike the stored axes. The fill precedes
    // the axes so that they are drawn over it.
    ps_quad(state, nf,
            {.xl = 0., .yb = 0., .w = position.xlen, .h = position.ylen, .fill = options.fill});
  }
  if (!tessra::is_blank(options.ax)) {
    ps_axis(
        state,
        {.nf = nf, .ax = options.ax, .glc = options.glc, .glw = options.glw, .glp = options.glp});
  }
}

void ps_frame(int nf, double x1, double y1, double x2, double y2, const FrameOptions& options) {
  ps_frame(plot_state(), nf, x1, y1, x2, y2, options);
}

double u2p(int nf, const UserCoordinate& coordinate) {
  const PlotFrame& frame = required_frame(plot_state(), nf);
  // With both coordinates given, x wins; with neither, the result is 0.
  if (coordinate.x) return frame.x.u2p(*coordinate.x);
  return coordinate.y ? frame.y.u2p(*coordinate.y) : 0.;
}

}  // namespace quillo
