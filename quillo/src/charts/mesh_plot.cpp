#include "quillo/mesh_plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "charts/argument_checks.hpp"
#include "charts/hidden_lines.hpp"
#include "charts/mesh_rows.hpp"
#include "document/state.hpp"
#include "primitives/point_plot.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/number_text.hpp"
#include "tessra/points.hpp"

namespace quillo {
namespace {

constexpr int kBlack = 1;
constexpr int kLightGrey = 14;
/// Heights that differ by this fraction of the step between rows count as equal.
constexpr double kLevelTolerance = 1e-4;

/// Takes the rows of a mesh into the user coordinates of the frame's front face.
class Projection {
 public:
  Projection(const PlotFrame& frame, const MeshRows& rows)
      : vertical_(frame.y),
        dx_(-(frame.depth.ddx / frame.x.sc) / std::max(1, rows.slots() - 1)),
        dz_((frame.depth.ddy / frame.y.sc) / std::max(1, rows.slots() - 1)),
        column_step_((frame.x.len - frame.depth.ddx) / frame.x.sc / std::max(1, rows.points() - 1)),
        // The frame measures x from its left edge, which lies ddx to the left of the front face.
        front_x_(tessra::vector(rows.points(), frame.x.beg + frame.depth.ddx / frame.x.sc,
                                {.step = column_step_})) {}

  double x(int slot, std::size_t point) const { return front_x_[point] + slot * dx_; }

  double height(int slot, double z) const {
    return vertical_.lin ? z + slot * dz_ : z * std::pow(10., slot * dz_);
  }

  double floor_height(int slot) const { return height(slot, vertical_.beg); }

  double height_tolerance() const {
    return (vertical_.lin ? kLevelTolerance : vertical_.beg) * dz_;
  }

  /// By how many whole columns `slot` lies to the left of the slot before it. A shift by a whole
  /// row already leaves no column in common, so larger ones need not be told apart.
  std::ptrdiff_t column_shift(int slot) const {
    const auto offset = [&](int k) { return std::ceil(-(k * dx_) / column_step_); };
    const double shift = offset(slot) - offset(slot - 1);
    const std::ptrdiff_t columns = std::ssize(front_x_);
    return std::abs(shift) < static_cast<double>(columns) ? static_cast<std::ptrdiff_t>(shift)
                                                          : columns;
  }

 private:
  FrameAxis vertical_;
  double dx_;  ///< Shift from slot to slot.
  double dz_;  ///< Lift from slot to slot; in decades on a logarithmic scale.
  double column_step_;
  std::vector<double> front_x_;
};

class Mesh {
 public:
  Mesh(int nf, const PlotFrame& frame, const MeshRows& rows, std::span<const double> z,
       std::span<const bool> mask)
      : nf_(nf), rows_(rows), projection_(frame, rows), z_(z), mask_(mask) {}

  /// Whether every point that the mask leaves in has a finite value.
  bool is_finite() const {
    for (int slot = rows_.first_slot(); slot <= rows_.last_slot(); ++slot) {
      for (int point = 0; point < rows_.points(); ++point) {
        const std::size_t index = rows_.grid_index(slot, point);
        if (is_wanted(index) && !std::isfinite(z_[index])) return false;
      }
    }
    return true;
  }

  /// The first profile drawn at a place, such as the front row or the first row behind a cut,
  /// shows from both sides. It belongs to the side drawn first, so a second side leaves it out, and
  /// where it stands in the front row's columns behind a cut, its face goes with it.
  void draw(State& state, SurfaceSide side, bool drawn_first) const {
    Horizon horizon(side, rows_.points());
    for (int slot = rows_.first_slot(); slot <= rows_.last_slot(); ++slot) {
      const std::vector<double> heights = row_heights(slot);
      const std::vector<VisibleRun> runs = horizon.add_row(heights, projection_.column_shift(slot));
      const auto first = [&](std::size_t i) { return horizon.is_first(i); };
      const auto faced = [&](std::size_t i) { return first(i) && horizon.is_front(i); };
      for (const VisibleRun& run : runs) {
        if (!drawn_first) {
          // Leaves out the lines between first points, and first points on their own.
          for (const VisibleRun& piece : pieces_of(
                   run, [&](std::size_t i) { return !first(i) || !first(i + 1); },
                   [&](std::size_t i) { return !first(i); })) {
            const std::vector<double> xy = polyline(slot, heights, piece);
            ps_plot(state, nf_, point_count(xy), {.xy = xy});
          }
          continue;
        }
        const std::vector<double> xy = polyline(slot, heights, run);
        ps_plot(state, nf_, point_count(xy), {.xy = xy});
        if (!rows_.is_cut()) continue;
        for (const VisibleRun& piece : pieces_of(
                 run, [&](std::size_t i) { return faced(i) && faced(i + 1); }, faced)) {
          draw_cut_face(state, slot, polyline(slot, heights, piece));
        }
      }
    }
  }

 private:
  /// The parts of `run` that hold the lines from each point i to the next for which `joins(i)`
  /// holds, and as lone points those for which `stands(i)` holds.
  template <class Joins, class Stands>
  static std::vector<VisibleRun> pieces_of(VisibleRun run, Joins joins, Stands stands) {
    std::vector<VisibleRun> pieces;
    for (std::size_t i = run.begin; i < run.end; ++i) {
      if (i > run.begin && joins(i - 1)) {
        pieces.back().end = i + 1;
      } else if (stands(i) || (i + 1 < run.end && joins(i))) {
        pieces.push_back({i, i + 1});
      }
    }
    return pieces;
  }

  static int point_count(const std::vector<double>& xy) { return static_cast<int>(xy.size() / 2); }

  bool is_wanted(std::size_t index) const { return mask_.empty() || mask_[index]; }

  /// A masked point is not a number.
  std::vector<double> row_heights(int slot) const {
    std::vector<double> heights(rows_.points(), std::numeric_limits<double>::quiet_NaN());
    for (int point = 0; point < rows_.points(); ++point) {
      const std::size_t index = rows_.grid_index(slot, point);
      if (is_wanted(index)) heights[point] = projection_.height(slot, z_[index]);
    }
    return heights;
  }

  /// The points of `run` as x1, y1, x2, y2, ...; of a level stretch only its ends.
  std::vector<double> polyline(int slot, const std::vector<double>& heights, VisibleRun run) const {
    const auto level_with_next = [&](std::size_t i) {
      return std::abs(heights[i + 1] - heights[i]) <= projection_.height_tolerance();
    };
    std::vector<double> xy;
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const bool inner = i > run.begin && i + 1 < run.end;
      if (inner && level_with_next(i - 1) && level_with_next(i)) continue;
      xy.insert(xy.end(), {projection_.x(slot, i), heights[i]});
    }
    return xy;
  }

  /// Fills the area between a profile and the floor of the box.
  void draw_cut_face(State& state, int slot, std::vector<double> xy) const {
    const double floor = projection_.floor_height(slot);
    xy.insert(xy.end(), {xy[xy.size() - 2], floor, xy.front(), floor});
    ps_plot(state, nf_, point_count(xy), {.xy = xy, .fill = kLightGrey});
  }

  int nf_;
  MeshRows rows_;
  Projection projection_;
  std::span<const double> z_;
  std::span<const bool> mask_;
};

/// A box from an earlier page keeps its geometry and still takes meshes.
PlotFrame& required_box(State& state, int nf) {
  if (nf > state.fr.upper() || (state.fr(nf).fresh && state.fr(nf).depth.zlen == 0.)) {
    state.messages.fatal("A 3d-frame #" + i2c(nf) + " has not yet been set up!");
  }
  return state.fr(nf);
}

bool check_grid(const State& state, int nx, int ny, std::span<const double> z,
                std::span<const bool> mask) {
  if (nx < 1 || ny < 1) {
    report_empty_grid(state, nx, ny);
    return false;
  }
  return check_holds_grid(state, "z", z.size(), nx, ny) &&
         (mask.empty() || check_holds_grid(state, "mask", mask.size(), nx, ny));
}

void note_thinning(const Messages& messages, const ThinnedAxis& x, const ThinnedAxis& y) {
  const auto text = [](int n) { return tessra::i2c(n); };
  messages.note(R"(\\ PS_PLOT3D:  Number of data points:  nx = )" + text(x.size) + ", ny = " +
                text(y.size) + ",  stride:  sx = " + text(x.stride) + ", sy = " + text(y.stride));
  messages.note(" PS_PLOT3D:  Number of plot points:  px = " + text(x.count) +
                ", py = " + text(y.count));
}

void draw_sides(State& state, const Mesh& mesh, const Plot3dOptions& options) {
  if (!mesh.is_finite()) state.messages.not_writable();
  const GraphicScope graphics(state);
  ps_set(state, {.lw = options.lw, .lp = options.lp});
  const int cit = options.cit.value_or(options.cib < 0 ? kBlack : -1);
  if (cit >= 0) {
    ps_set(state, {.ci = cit});
    mesh.draw(state, SurfaceSide::upper, true);
  }
  if (options.cib >= 0) {
    ps_set(state, {.ci = options.cib});
    mesh.draw(state, SurfaceSide::lower, cit < 0);
  }
}

}  // namespace

void ps_plot3d(int nf, int nx, int ny, std::span<const double> z, const Plot3dOptions& options) {
  if (nf < 0) return;
  State& state = plot_state();
  const tessra::CallScope scope("PS_PLOT3D");
  if (!state.document.init) state.messages.fatal("Call of PS_INIT is missing!");
  if (is_skipped(state.fr, nf)) return;
  PlotFrame& frame = required_box(state, nf);
  const double cut = options.cut.value_or(frame.depth.cut);
  require_cut_fraction(state, cut);
  if (!check_grid(state, nx, ny, z, options.mask)) return;
  const DrawnApart apart(state);

  const ThinnedAxis x(nx, options.px);
  const ThinnedAxis y(ny, options.py.value_or(options.px));
  note_thinning(state.messages, x, y);

  // `ps_plot` would replace a box from an earlier page by an automatic frame.
  const bool was_fresh = std::exchange(frame.fresh, false);
  try {
    const MeshRows rows(x, y, frame.depth.quad, cut);
    draw_sides(state, Mesh(nf, frame, rows, z, options.mask), options);
  } catch (const std::bad_alloc&) {
    state.messages.fatal("Allocation of various arrays failed!");
  }
  frame.fresh = was_fresh;
}

}  // namespace quillo
