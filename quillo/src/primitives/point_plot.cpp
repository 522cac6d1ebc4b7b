#include "primitives/point_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/state.hpp"
#include "frames/axes.hpp"
#include "frames/frame_setup.hpp"
#include "primitives/automatic_range.hpp"
#include "primitives/move_writer.hpp"
#include "primitives/spline.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/comparison.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

/// From about this many internal units on, an interpreter's single precision shows in the picture.
constexpr double kFarAway = 1e6;

struct Points {
  std::vector<double> x, y;

  std::size_t size() const { return x.size(); }
};

/// The caller's points in drawing order.
Points gather_points(int n, const PlotOptions& o, const Messages& messages) {
  const auto np = static_cast<std::size_t>(std::abs(std::int64_t{n}));
  const bool paired = !o.xy.empty();
  if ((paired ? o.xy.size() / 2 : std::min(o.x.size(), o.y.size())) < np) {
    messages.fatal("Array of points to be plotted missing!");
  }
  Points points{std::vector<double>(np), std::vector<double>(np)};
  for (std::size_t i = 0; i < np; ++i) {
    const std::size_t given = n > 0 ? i : np - 1 - i;
    points.x[i] = paired ? o.xy[2 * given] : o.x[given];
    points.y[i] = paired ? o.xy[2 * given + 1] : o.y[given];
  }
  return points;
}

/// Reports and drops the points that have a coordinate for which `is_good` does not hold.
template <class Predicate>
void keep_points(Points& points, Predicate is_good, const Messages& messages) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!is_good(points.x[i]) || !is_good(points.y[i])) continue;
    points.x[kept] = points.x[i];
    points.y[kept++] = points.y[i];
  }
  if (kept < points.size()) messages.not_writable();
  points.x.resize(kept);
  points.y.resize(kept);
}

void fit_frame(State& state, int nf, const Points& points) {
  state.messages.warning("A frame #" + i2c(nf) +
                         " has not yet been set up!  It will be generated automatically.");
  const AutomaticRange x = defax(points.x);
  const AutomaticRange y = defax(points.y);
  ps_frame(state, nf, x.begin, y.begin, x.end, y.end,
           {.logx = x.logarithmic, .logy = y.logarithmic});
  ps_axis(state, {.nf = nf, .ax = "XxYy"});
}

/// Turns user values into internal units from the reference point.
void scale_values(std::vector<double>& values, const FrameAxis& axis, RangeErrors errors,
                  const Messages& messages) {
  if (!axis.lin) {
    if (std::ranges::min(values) < tessra::tiny) messages.error(errors.non_positive);
    for (double& value : values) value = std::max(value, kNegligible);
  }
  for (double& value : values) value = axis.scaled(value);
}

/// The distance of the reference point from the frame's edge, in internal units.
double reference_offset(const FrameAxis& axis, std::optional<double> user) {
  return axis.u2p(user.value_or(axis.lin ? 0. : 1.));
}

/// In a frame over time stamps, say, the user's zero lies so far off the page that an interpreter
/// would not find its way back. Counts `values` from the frame's edge then.
void bring_reference_near(double& offset, std::vector<double>& values) {
  if (!is_writable(offset) || std::abs(offset) < kFarAway) return;
  for (double& value : values) value += offset;
  offset = 0.;
}

/// Turns `points` into internal units from the origin of the transformation that it returns; none
/// when there is nothing to draw.
std::optional<Transformation> place_points(const State& state, int nf, const PlotOptions& o,
                                           Points& points) {
  if (points.size() == 0) return std::nullopt;
  const PlotFrame& frame = state.fr(nf);
  scale_values(points.x, frame.x, kXErrors, state.messages);
  scale_values(points.y, frame.y, kYErrors, state.messages);
  double ox = reference_offset(frame.x, o.x0);
  double oy = reference_offset(frame.y, o.y0);
  if (o.ang == 0. && o.shear == 0. && o.sx == 1. && o.sy.value_or(1.) == 1.) {
    bring_reference_near(ox, points.x);
    bring_reference_near(oy, points.y);
  }
  keep_points(points, is_writable, state.messages);
  if (points.size() == 0) return std::nullopt;
  const Coordinate x{.from_begin = ox / state.gsf(), .shift = o.x0l};
  const Coordinate y{.from_begin = oy / state.gsf(), .shift = o.y0b};
  return xf(state, nf, {x, y, o.ang, o.shear, o.sx, o.sy});
}

/// `sym` as the inside of a PostScript string. Only its octal character codes stay active.
std::string escaped_symbol(std::string_view sym) {
  std::string escaped;
  for (std::size_t i = 0; i < sym.size(); ++i) {
    const bool is_code = sym[i] == '\\' && sym.find_first_of("01234567", i) == i + 1;
    escaped += is_code ? "\\" : escaped_string(sym.substr(i, 1));
  }
  return escaped;
}

/// Tells the prolog's PC what to draw, and draws it at the current point.
void write_first_symbol(State& state, const PlotOptions& o) {
  ps_set(state, {.ci = o.ci, .fi = o.sfi, .fn = o.sfn, .fs = o.sfs, .lw = o.slw});
  std::string show = o.slw || o.lp ? "OS" : "S";
  if (o.fill) show = i2c(set_color(state, {.ci = o.fill})) + " OF";
  state.out.write('(' + escaped_symbol(tessra::trim_right(o.sym)) + "){" + show + '}' +
                      state.out.r2c(state.graphics.pen.font.cfs),
                  "CS 0. 0. 1 PC");
}

/// Adds the points after the first, with `nip` more in each interval. The last move of a closed
/// curve is left to the closing of the path.
void add_spline(MoveWriter& moves, const Points& points, int nip, bool closed) {
  const Spline x(points.x, closed);
  const Spline y(points.y, closed);
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k > 0) moves.add(points.x[k], points.y[k]);
    if (k + 1 == points.size() && !closed) break;
    for (int i = 0; i < nip; ++i) {
      const double fraction = (i + 1.) / (nip + 1.);
      moves.add(x.at(k, fraction), y.at(k, fraction));
    }
  }
}

void write_points(State& state, const Points& points, const PlotOptions& o, bool as_symbols) {
  MoveWriter moves(state.out, as_symbols ? "PC" : "PL", points.x[0], points.y[0]);
  if (as_symbols) write_first_symbol(state, o);
  if (o.nip > 0) {
    add_spline(moves, points, o.nip, o.cl);
  } else {
    for (std::size_t k = 1; k < points.size(); ++k) moves.add(points.x[k], points.y[k]);
  }
  moves.flush();
}

void draw_points(State& state, int nf, const PlotOptions& o, Points points) {
  const std::optional<Transformation> transformation = place_points(state, nf, o, points);
  const PathMode mode =
      o.pm.starts_with('s') ? PathMode::begin_unjoined : path_mode(state.path, o.pm);
  const Piece piece = piece_of(nf, mode, o);
  const bool as_symbols = !tessra::is_blank(o.sym);

  apply_anti_clip(state, mode);
  begin_piece(state, nf, mode, piece.clip);
  if (transformation) {
    state.out.write(transformation->tross());
    write_points(state, points, o, as_symbols);
  }
  if (!as_symbols) {
    if (o.cl) state.out.write("CL");
    paint_piece(state, mode, piece.fill, piece.style);
  }
  end_piece(state, mode, transformation ? transformation->retross : "");
}

}  // namespace

void ps_plot(State& state, int nf, int n, const PlotOptions& options) {
  if (is_skipped(state.fr, nf)) return;
  const tessra::CallScope scope("PS_PLOT");

  Points points = gather_points(n, options, state.messages);
  keep_points(
      points, [](double value) { return std::isfinite(value); }, state.messages);
  if (points.size() > 0 && !is_set_up(state.fr, nf)) fit_frame(state, nf, points);
  if (!is_skipped(state.fr, nf)) draw_points(state, nf, options, std::move(points));
}

void ps_plot(int nf, int n, const PlotOptions& options) {
  ps_plot(plot_state(), nf, n, options);
}

}  // namespace quillo
