/*
 * Turns the line's options into one vector (vx, vy) from its start, in internal units, and a
 * placement that locates that start. Both go to `draw_piece`, which opens the path, runs the
 * lambda to write the segment, then paints and closes. A line beyond reach is written through the
 * page mapping instead of as a relative vector.
 */
#include "primitives/line.hpp"

#include "document/state.hpp"
#include "primitives/arc_as_lines.hpp"
#include "primitives/wide_sums.hpp"
#include "tessra/call_stack.hpp"

namespace quillo {
namespace {

/// One coordinate of an end of the line, as the caller gives it.
struct EndCoordinate {
  std::optional<double> user;
  std::optional<double> length;
};

/// The line's extent along `axis`, in internal units.
double extent(const FrameAxis& axis, double gsf, EndCoordinate start, EndCoordinate end) {
  // Without an end the extent is 0, so giving just `x2` yields a horizontal line; subtracting the
  // start would run it back to the edge.
  if (!end.user && !end.length) return 0.;
  const auto from_edge = [&](EndCoordinate c) {
    // Both parts add up: with gsf 10, a length of 2 and a user value mapped to 30 give 50.
    return gsf * c.length.value_or(0.) + (c.user ? axis.u2p(*c.user) : 0.);
  };
  return from_edge(end) - from_edge(start);
}

}  // namespace

void ps_line(State& state, int nf, const LineOptions& options) {
  if (is_skipped(state.fr, nf)) return;
  const tessra::CallScope scope("PS_LINE");
  const PlotFrame& frame = required_frame(state, nf);

  const LineOptions& o = options;
  const double gsf = state.gsf();
  // `len` wins over the end coordinates and lies along x.
  const double vx = o.len ? gsf * *o.len : extent(frame.x, gsf, {o.x1, o.x1l}, {o.x2, o.x2l});
  const double vy = o.len ? 0. : extent(frame.y, gsf, {o.y1, o.y1b}, {o.y2, o.y2b});
  const Placement placement{.x = {.user = o.x1, .from_begin = o.x1l, .shift = o.dx},
                            .y = {.user = o.y1, .from_begin = o.y1b, .shift = o.dy},
                            .ang = o.ang,
                            .shear = o.shear,
                            .sx = o.sx,
                            .sy = o.sy};
  auto transformation = xf(state, nf, placement);
  // Without a transformation `draw_piece` skips the segment but still begins and ends the piece,
  // which keeps grouped paths balanced.
  if (transformation && !state.messages.check_writable({vx, vy})) transformation.reset();
  const std::optional<PageMapping> mapping =
      transformation ? page_mapping(state, nf, placement) : std::nullopt;
  const double i_unit = state.settings.units.i_unit;
  const bool on_page = is_placed_beyond_reach(mapping, i_unit);

  const PathMode mode = path_mode(state.path, o.pm);
  apply_anti_clip(state, mode);
  const bool joined = joins_previous(state, mode);
  draw_piece(state, piece_of(nf, mode, o),
             written_transformation(transformation, mapping, on_page, joined, ends_path(mode)),
             [&] {
               if (on_page) {
                 ReachablePath path(state.out, i_unit, written_origin(*mapping));
                 // Through its point nearest the page, which keeps its place there.
                 path.begin((*mapping)(0., 0.));
                 path.line_to(nearest_on_line(*mapping, {0., 0.}, {vx, vy}));
                 path.line_to(precise_point(*mapping, vx, vy));
               } else {
                 state.out.write("H", vx, vy, "L");
               }
               if (o.cl) state.out.write("CL");
               // Nothing here moved the origin, so `draw_piece` adds just the transformation's own
               // way back.
               return std::string();
             });
}

void ps_line(int nf, const LineOptions& options) {
  ps_line(plot_state(), nf, options);
}

}  // namespace quillo
