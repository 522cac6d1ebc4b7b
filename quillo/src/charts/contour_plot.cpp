#include "quillo/contour_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "charts/argument_checks.hpp"
#include "charts/contour_polygons.hpp"
#include "charts/contour_segments.hpp"
#include "charts/palettes.hpp"
#include "document/state.hpp"
#include "frames/axes.hpp"
#include "primitives/path.hpp"
#include "primitives/point_plot.hpp"
#include "primitives/rectangle.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/comparison.hpp"
#include "tessra/points.hpp"

namespace quillo {
namespace {

constexpr int kLevelDigits = 6;
constexpr int kBackground = 0;
/// The colour bar's left edge, in frame widths from the frame's left edge.
constexpr double kBarPosition = 1.05;
/// In length units.
constexpr double kBarLineWidth = 0.2;

/// The entry for level `k` of a list that starts over when it runs out.
template <class T>
std::optional<T> cyclic(const std::vector<T>& list, std::size_t k) {
  if (list.empty()) return {};
  return list[k % list.size()];
}

/// Evenly spaced positions need at least one point. Checked here, so that the fatal message goes
/// through the library's exit routine, which closes the document.
void require_points(const State& state, int count) {
  if (count < 1) state.messages.fatal("Number of points less then 1 (npt=" + i2c(count) + ")!");
}

/// The grid's lines in one direction: the caller's, or else evenly spaced ones across the frame.
/// None after an error message.
std::optional<std::vector<double>> grid_lines(const State& state, std::string_view name, int count,
                                              std::span<const double> given,
                                              const FrameAxis& axis) {
  if (given.empty()) {
    require_points(state, count);
    return tessra::vector(count, axis.beg, {.end = axis.end});
  }
  if (!check_holds_grid(state, name, given.size(), count)) return {};
  given = given.first(count);
  if (!std::ranges::all_of(given, [](double value) { return std::isfinite(value); })) {
    state.messages.not_writable();
    return {};
  }
  return std::vector(given.begin(), given.end());
}

/// None after an error message.
std::optional<ContourGrid> make_grid(const State& state, const PlotFrame& frame, int nx, int ny,
                                     std::span<const double> zgrid, const ContourOptions& options) {
  if ((nx < 1 && !options.x.empty()) || (ny < 1 && !options.y.empty())) {
    report_empty_grid(state, nx, ny);
    return {};
  }
  if (!check_holds_grid(state, "zgrid", zgrid.size(), nx, ny)) return {};
  auto x = grid_lines(state, "x", nx, options.x, frame.x);
  auto y = grid_lines(state, "y", ny, options.y, frame.y);
  if (!x || !y) return {};
  return bordered_grid(*std::move(x), *std::move(y), zgrid);
}

/// Defines a colour for each of the `bands` between the levels. What lies above the last level gets
/// the background.
std::vector<int> define_palette(State& state, int pal, int bands) {
  if (pal != 1 && pal != 2) {
    state.messages.fatal("There is no color palette of type '" + i2c(pal) + "'!");
  }
  require_points(state, bands);
  std::vector<int> indices;
  for (const Rgb& rgb : palette_colors(static_cast<Palette>(pal), bands)) {
    indices.push_back(set_color(state, {.rgb = rgb}));
  }
  indices.push_back(kBackground);
  return indices;
}

void set_line_style(State& state, const ContourOptions& options, std::size_t k) {
  ps_set(state, {.ci = cyclic(options.clc, k), .lp = cyclic(options.clp, k)});
  ps_set(state, {.lw = cyclic(options.clw, k)});
}

void plot_polygon(State& state, int nf, std::span<const double> xy, std::string_view pm) {
  ps_plot(state, nf, static_cast<int>(xy.size() / 2), {.xy = xy, .clip = 1, .pm = pm});
}

void stroke_level(State& state, int nf, const ContourGrid& grid, double level) {
  join_segments(contour_segments(grid, level, ContourKind::lines), grid,
                [&](std::span<const double> xy) { plot_polygon(state, nf, xy, ""); });
}

/// All polygons of a level make one path, whose even-odd fill covers what lies above the level.
void fill_level(State& state, int nf, const ContourGrid& grid, double level, int color) {
  bool begun = false;
  join_segments(contour_segments(grid, level, ContourKind::area), grid,
                [&](std::span<const double> xy) {
                  plot_polygon(state, nf, xy, begun ? "c" : "s");
                  begun = true;
                });
  if (!begun) return;
  state.out.write("GS");
  set_color(state, {.ci = color, .sel = true});
  state.out.write("eofill GR GR");
  forget_unjoined_path(state);
}

/// Without `fills` the levels are drawn as lines.
void draw_levels(State& state, int nf, const ContourGrid& grid, std::span<const double> lev,
                 const std::vector<int>& fills, const ContourOptions& options) {
  const GraphicScope graphics(state);
  for (std::size_t k = 0; k < lev.size(); ++k) {
    set_line_style(state, options, k);
    const double level = tessra::round(lev[k], {.ns = kLevelDigits});
    if (const std::optional<int> fill = cyclic(fills, k)) {
      fill_level(state, nf, grid, level, *fill);
    } else {
      stroke_level(state, nf, grid, level);
    }
  }
}

/// The bar stands beside the frame, so it must not be clipped to it.
void draw_color_bar(State& state, int nf, std::span<const double> lev,
                    const std::vector<int>& palette, const ContourOptions& options) {
  const int bands = static_cast<int>(lev.size()) - 1;
  const double left = kBarPosition * state.fr(nf).x.len / state.gsf();
  const double height = state.fr(nf).y.len / state.gsf();
  const double band = height / bands;
  for (int k = 0; k < bands; ++k) {
    ps_quad(
        state, nf,
        {.xl = left, .yb = k * band, .w = options.cbw, .h = band, .clip = 0, .fill = palette[k]});
  }
  ps_quad(state, nf,
          {.xl = left, .yb = 0., .w = options.cbw, .h = height, .lw = kBarLineWidth, .clip = 0});
  if (!options.cba) return;
  ps_axis(state, {.nf = nf,
                  .xl = left + options.cbw,
                  .alen = height,
                  .vb = lev.front(),
                  .ve = lev.back(),
                  .ang = std::numbers::pi / 2.,
                  .tm = 1,
                  .lw = kBarLineWidth});
}

}  // namespace

void ps_contour(int nf, int nx, int ny, std::span<const double> zgrid, std::span<const double> lev,
                const ContourOptions& options) {
  State& state = plot_state();
  if (is_skipped(state.fr, nf)) return;
  if (!is_set_up(state.fr, nf)) {
    state.messages.fatal("A frame # " + i2c(nf) + " has not yet been set up!");
  }
  const tessra::CallScope scope("PS_CONTOUR");
  if (!check_holds_grid(state, "lev", lev.size(), 1)) return;
  const std::optional<ContourGrid> grid = make_grid(state, state.fr(nf), nx, ny, zgrid, options);
  if (!grid) return;
  const DrawnApart apart(state);

  const bool with_palette = options.pal != 0;
  const std::vector<int> fills =
      with_palette ? define_palette(state, options.pal, static_cast<int>(lev.size()) - 1)
                   : options.cfc;
  draw_levels(state, nf, *grid, lev, fills, options);
  if (with_palette && options.cbw > kNegligible) draw_color_bar(state, nf, lev, fills, options);
}

}  // namespace quillo
