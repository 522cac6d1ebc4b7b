#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "charts/argument_checks.hpp"
#include "document/state.hpp"
#include "frames/axes.hpp"
#include "frames/frame_setup.hpp"
#include "quillo/mesh_plot.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/modulo.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

using std::numbers::pi;
using tessra::modulo;

struct Range {
  double begin;
  double end;

  Range reversed() const { return {end, begin}; }
  bool is_finite() const { return std::isfinite(end - begin); }
};

/// How the ground lies before the viewer.
struct View {
  int quad;
  double tilt;   ///< What is left of the view angle, from 0 to below 2 pi.
  Range across;  ///< The data along the front face, from left to right.
  Range deep;    ///< The data along the depth axis, from front to back.
};

View view_from(double ang, Range x, Range y) {
  const int quad = static_cast<int>(modulo(std::round(2. * ang / pi), 4.));
  const std::array across{x, y.reversed(), x.reversed(), y};
  const std::array deep{y, x, y.reversed(), x.reversed()};
  return {quad, modulo(ang - quad * pi / 2., 2. * pi), across[quad], deep[quad]};
}

/// Turns the plain frame of the front face into the box. Its rectangle grows by the depth axis.
void add_depth(PlotFrame& frame, const View& view, double zlen, double cut) {
  frame.depth = {.quad = view.quad,
                 .ang = view.tilt,
                 .ddx = zlen * std::sin(view.tilt),
                 .ddy = zlen * std::cos(view.tilt),
                 .zlen = zlen,
                 .zbeg = view.deep.begin + cut * (view.deep.end - view.deep.begin),
                 .zend = view.deep.end,
                 .cut = cut};
  frame.x.bl -= frame.depth.ddx;
  frame.x.len += frame.depth.ddx;
  frame.y.len += frame.depth.ddy;
}

/// Writes the box's hexagonal outline between `opening` and `closing`. It starts at the front
/// bottom corner on the side to which the box leans.
void write_outline(LineWriter& out, const PlotFrame& frame, const std::string& opening,
                   const std::string& closing) {
  const DepthAxis& depth = frame.depth;
  const double left = frame.x.bl + depth.ddx;
  const double width = frame.x.len - depth.ddx;
  const bool leans_right = depth.ddx < 0.;
  out.write(opening + out.r2c(leans_right ? left + width : left), frame.y.bl,
            "M " + out.r2c(leans_right ? -width : width),
            "D 0. RL " + out.r2c(frame.y.len - depth.ddy), "D 0. X RL " + out.r2c(-depth.ddx),
            depth.ddy, "RL X neg 0. RL 0. X neg RL CL" + closing);
}

/// HX holds the outline of the latest box only, so the page's other boxes get theirs spelt out.
void keep_other_clips(State& state, int nf) {
  for (int other = 0; other <= state.fr.upper(); ++other) {
    if (other == nf || !is_set_up(state.fr, other) || state.fr(other).depth.zlen == 0.) continue;
    write_outline(state.out, state.fr(other), '/' + clip_procedure_name(other) + "{newpath ",
                  " C newpath}BD");
  }
}

void write_box(State& state, int nf, std::optional<int> fill) {
  keep_other_clips(state, nf);
  write_outline(state.out, state.fr(nf), "/HX{", "}BD");
  state.out.write('/' + clip_procedure_name(nf) + "{newpath HX C newpath}BD");
  if (fill) state.out.write("NP HX " + i2c(set_color(state, {.ci = fill})), "SC FI");
}

}  // namespace

void ps_frame3d(int nf, double x1, double x2, double y1, double y2, double z1, double z2,
                const Frame3dOptions& options) {
  const tessra::CallScope scope("PS_FRAME3D");
  if (nf < 0) return;
  State& state = plot_state();
  init_on_demand(state);
  const Frame3dPosition& defaults = state.settings.frames.f_posi3d;
  const double ang = options.ang.value_or(defaults.ang);
  const double zlen = options.zlen.value_or(defaults.zlen) * state.gsf();

  const Range x{x1, x2}, y{y1, y2};
  PlotFrame& frame = alloc_fr(state, nf);
  check_range(frame, z1, z2, kZErrors, state.messages);
  check_range(frame, y1, y2, kYErrors, state.messages);
  if (options.logz) check_log_range(frame, z1, z2, kZErrors, state.messages);
  if (!x.is_finite() || !y.is_finite() || !is_writable(ang) || !is_writable(zlen)) {
    state.messages.not_writable();
    frame.clip = kInvalidFrame;
  }
  if (give_up_if_invalid(state, nf)) return;
  const DrawnApart apart(state);
  require_cut_fraction(state, options.cut);

  const View view = view_from(ang, x, y);
  ps_frame(state, nf, view.across.begin, z1, view.across.end, z2,
           {.xbl = options.xbl.value_or(defaults.front.xbl),
            .ybl = options.ybl.value_or(defaults.front.ybl),
            .xlen = options.xlen.value_or(defaults.front.xlen),
            .ylen = options.ylen.value_or(defaults.front.ylen),
            .logy = options.logz});
  if (is_skipped(state.fr, nf)) return;

  add_depth(frame, view, zlen, options.cut);
  frame.clip = options.clip;
  write_box(state, nf, options.fill);
  if (!tessra::is_blank(options.ax)) ps_axis(state, {.nf = nf, .ax = options.ax});
}

}  // namespace quillo
