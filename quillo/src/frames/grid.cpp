/*
 * Turns the comma-separated position lists for x and y into lines that span the frame from one
 * axis end to the other. Each list is expanded into user values along its axis, and the lines are
 * then drawn clipped to the frame, which must already be set up.
 */
#include "frames/grid.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "document/state.hpp"
#include "document/text_cursor.hpp"
#include "frames/grid_positions.hpp"
#include "frames/placement.hpp"
#include "primitives/line.hpp"
#include "tessra/call_stack.hpp"

namespace quillo {
namespace {

/// The positions that `list` names along `axis`. What is wrong with it is reported and left out.
std::vector<double> listed_positions(std::string_view list, const FrameAxis& axis,
                                     const GridOptions& options, const Messages& messages) {
  std::string items(list);
  std::erase(items, ' ');
  if (items.empty()) return {};
  // The same gbeg and gend serve both lists, each falling back to the ends of its own axis. With 0
  // and 100 on an axis from 0 to 10, the item "20" lands at 2.
  const GridRange range{axis.beg, axis.end, axis.lin, options.gbeg.value_or(axis.beg),
                        options.gend.value_or(axis.end)};
  // Rejects a zero, infinite or NaN difference, by which grid_positions would otherwise divide.
  if (!std::isnormal(range.gend - range.gbeg)) {
    messages.error("Begin and end of a grid (gbeg, gend) must be finite and differ!  Ignored.");
    return {};
  }

  std::vector<double> positions;
  TextCursor input(items);
  do {
    const std::string_view item = input.take_until(",");
    // On an axis from 0 to 10 with default ends, "2:+3" gives 2, 5 and 8. An unusable item loses
    // only its own lines.
    if (const auto found = grid_positions(item, range)) {
      positions.insert(positions.end(), found->begin(), found->end());
    } else {
      messages.error("Grid item '" + std::string(item) +
                     "' is unreadable or has too many steps!  Ignored.");
    }
  } while (input.skip(','));
  return positions;
}

}  // namespace

void ps_grid(State& state, int nf, const GridOptions& options) {
  if (is_skipped(state.fr, nf)) return;
  const tessra::CallScope scope("PS_GRID");
  const PlotFrame& frame = required_frame(state, nf);

  const DrawnApart apart(state);
  // Declared after apart, so it ends first.
  const GraphicScope graphics(state);
  clip_to_frame(state, nf, 1);
  ps_set(state, {.ci = options.ci, .lw = options.lw, .lp = options.lp});
  for (const double x : listed_positions(options.xg, frame.x, options, state.messages)) {
    ps_line(state, nf, {.x1 = x, .y1 = frame.y.beg, .x2 = x, .y2 = frame.y.end});
  }
  for (const double y : listed_positions(options.yg, frame.y, options, state.messages)) {
    ps_line(state, nf, {.x1 = frame.x.beg, .y1 = y, .x2 = frame.x.end, .y2 = y});
  }
}

void ps_grid(int nf, const GridOptions& options) {
  ps_grid(plot_state(), nf, options);
}

}  // namespace quillo
