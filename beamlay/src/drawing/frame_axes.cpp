/*
 * Draws the grid of a layout frame and then its two axes. A grid of the caller's own density comes
 * from `draw_grid` and replaces the one that the axes can draw at their tics. Both axes go through
 * one lambda, which picks its share of the `ax` and `uax` options by the letters of the axis.
 */
#include "drawing/frame_axes.hpp"

#include <string>

#include "quillo/axes.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr double kGridLineWidth = 0.2;    // Page mm.
constexpr double kLeastGridSpacing = 1.;  // Page mm.

/// "start:+step" for lines at the multiples of `step`, from just below `least` on.
std::string progression(double least, double step) {
  // Rounds down for negative values too: with a step of 5, a window from 7 starts its lines at 5,
  // and one from -7 at -10.
  const double start = std::floor(least / step) * step;
  return tessra::r2c(start, "S*14") + ":+" + tessra::r2c(step, "S*14");
}

void draw_grid(int nf, const LayoutFrame& frame, double gld, const BlFrameOptions& options,
               const Messages& messages) {
  // The density is in layout units and the limit in page mm, so a step of 0.5 at a scale of 1 is
  // refused.
  const double spacing = gld * frame.scale;
  if (spacing < kLeastGridSpacing) {
    messages.fatal("The grid-line density has the nonsensical small value of " +
                   tessra::r2c(spacing) + " mm !");
  }
  quillo::ps_grid(nf, {.xg = progression(frame.window.x1, gld),
                       .yg = progression(frame.window.y1, gld),
                       .ci = options.glc,
                       .lw = options.glw.value_or(kGridLineWidth),
                       .lp = options.glp});
}

/// The first two characters of `ax` that are among `letters` or are points in front of one.
std::string axis_letters(std::string_view ax, std::string_view letters) {
  // A point belongs to the letter that follows it: ".xY" gives ".x" for the x axis and "Y", padded
  // to two characters, for the y axis. Points with no letter behind them are dropped.
  std::string taken;
  for (std::size_t i = 0; i < ax.size(); ++i) {
    const std::size_t letter = ax.find_first_not_of('.', i);
    if (letter != ax.npos && letters.find(ax[letter]) != letters.npos) taken += ax[i];
  }
  return tessra::padded(taken, 2);
}

}  // namespace

void draw_grid_and_axes(int nf, const LayoutFrame& frame, Point begin, Point end,
                        const BlFrameOptions& options, TicDistances tics, const Units& units,
                        const Messages& messages) {
  // A colour or dash pattern alone is enough for grid lines at the tics, in the default width.
  double tic_grid_width = options.glw.value_or(options.glc || options.glp ? kGridLineWidth : 0.);
  if (options.gld && *options.gld > kNearlyZero) {
    draw_grid(nf, frame, *options.gld, options, messages);
    tic_grid_width = 0.;
  }

  const auto draw_axes = [&](std::string_view letters, double vb, double ve) {
    const bool with_unit = options.uax.find_first_of(letters) != std::string_view::npos;
    quillo::ps_axis({.nf = nf,
                     .vb = vb,
                     .ve = ve,
                     .ex_tl = options.ex_tl,
                     .d_tl = tics.dtl,
                     .d_tm = tics.dtm,
                     .unit = with_unit ? units.ul : "",
                     .ax = axis_letters(options.ax, letters),
                     .glc = options.glc,
                     .glw = tic_grid_width,
                     .glp = options.glp});
  };
  draw_axes("xX", begin.x, end.x);
  draw_axes("yY", begin.y, end.y);
}

}  // namespace beamlay
