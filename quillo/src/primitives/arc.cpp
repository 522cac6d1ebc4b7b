#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "document/state.hpp"
#include "primitives/arc_as_lines.hpp"
#include "quillo/primitives.hpp"
#include "tessra/call_stack.hpp"

namespace quillo {
namespace {

/// The value of `cl` that closes an arc through its centre.
constexpr int kSector = 2;

// An arc within both limits is drawn as two straight lines through its middle.
constexpr double kFlatSagittaMm = 0.2;
constexpr double kFlatHalfAngle = 0.1;

constexpr double kFullTurn = 2. * std::numbers::pi;
/// An interpreter loses the digits of larger angles, and gives up on huge ones.
constexpr double kLargestAngle = 10. * kFullTurn;

/// A circle in internal units, and the factors that stretch it.
struct Ellipse {
  double radius, ex, ey;
};

Ellipse ellipse_of(const State& state, const PlotFrame& frame, const ArcOptions& o) {
  const double xsc = std::abs(frame.x.sc);
  const double ysc = std::abs(frame.y.sc);
  const double rx =
      xsc * linearised_size(frame.x, o.rux, "Logarithmic x scale but rux <= 0. !", state.messages);
  const double ry =
      ysc * linearised_size(frame.y, o.ruy, "Logarithmic y scale but ruy <= 0. !", state.messages);
  const double ey = o.ey.value_or(o.ex);
  if (o.rux) return {rx, o.ex, ey * (o.ruy ? ry / rx : ysc / xsc)};
  if (o.ruy) return {ry, o.ex * xsc / ysc, ey};
  return {o.r * state.gsf(), o.ex, ey};
}

/// The angles of the same arc without its needless turns.
std::pair<double, double> moderate_angles(double a1, double a2) {
  if (std::abs(a1) <= kLargestAngle && std::abs(a2) <= kLargestAngle) return {a1, a2};
  double sweep = a2 - a1;
  if (std::abs(sweep) > kFullTurn) sweep = within_one_turn(sweep) + std::copysign(kFullTurn, sweep);
  return {within_one_turn(a1), within_one_turn(a1) + sweep};
}

/// A sector or a chord joined to the path before starts a subpath of its own where it begins, at
/// the centre or at the arc's start, so that it closes back to itself. Lines reach that point
/// however far off it lies, where an arc of no length might not.
void begin_own_subpath(State& state, double radius, double a1, int cl) {
  if (cl == kSector) {
    state.out.write("H");
  } else {
    state.out.write(radius * std::cos(a1), radius * std::sin(a1), "M");
  }
  start_subpath(state);
}

/// Adds the arc about the origin to the path, as a `Figure` does; `cl` as `ArcOptions` has it. A
/// sector begins at the centre, from which the arc is joined by a radius.
std::string write_arc(State& state, double radius, double a1, double a2, PathMode mode, int cl,
                      const std::optional<PageMapping>& mapping) {
  LineWriter& out = state.out;
  const bool from_centre = cl == kSector;
  if (cl != 0 && joins_previous(state, mode)) begin_own_subpath(state, radius, a1, cl);
  if (mapping) {
    const double i_unit = state.settings.units.i_unit;
    const ArcAsLines lines(*mapping, {0., 0.}, radius, i_unit);
    if (!lines.within_reach(a1, a2) ||
        (from_centre && !is_within_reach((*mapping)(0., 0.), i_unit))) {
      ReachablePath path(out, *mapping, i_unit);
      const PagePoint start = from_centre ? (*mapping)(0., 0.) : lines.point_at(a1);
      if (from_centre) path.begin(start);
      lines.write(path, a1, a2, from_centre);
      if (cl != 0) path.line_to(start);  // What closes it then is as short as can be.
      return {};
    }
  }
  if (from_centre) out.write("H");
  const double half = (a2 - a1) / 2.;
  const double sagitta = half * half * radius / 2.;
  if (sagitta <= kFlatSagittaMm / state.settings.units.i_unit && std::abs(half) <= kFlatHalfAngle) {
    const std::string middle = degrees_text(a1 + half);
    out.write(middle, "RT", radius * half, radius - sagitta, "1 I N", from_centre ? "L" : "M",
              sagitta, "D 2 I RL N X RL");
    return middle + " N RT";
  }
  out.write("0. 0.", radius, degrees_text(a1), degrees_text(a2), a2 >= a1 ? "arc" : "arcn");
  // The group turns its M into a line only after a first use, and the arc has not used it.
  if (mode == PathMode::begin) out.write("M2L");
  return {};
}

}  // namespace

void ps_arc(int nf, const ArcOptions& options) {
  State& state = plot_state();
  if (is_skipped(state.fr, nf)) return;
  const tessra::CallScope scope("PS_ARC");

  const ArcOptions& o = options;
  const Ellipse ellipse = ellipse_of(state, required_frame(state, nf), o);
  if (ellipse.radius <= kNegligible) state.messages.fatal("Radius of arc is <= 0.!");
  const std::pair angles = moderate_angles(o.a1, o.a2.value_or(kFullTurn));
  const Placement placement = placement_of(o, ellipse.ex, ellipse.ey);
  auto transformation = xf(state, nf, placement);
  const std::optional<PageMapping> mapping =
      transformation ? page_mapping(state, nf, placement) : std::nullopt;
  if (transformation &&
      !state.messages.check_writable({ellipse.radius, angles.first, angles.second})) {
    transformation.reset();
  }

  const PathMode mode = path_mode(state.path, o.pm);
  apply_anti_clip(state, mode);
  draw_piece(state, piece_of(nf, mode, o), transformation, [&] {
    std::string way_back =
        write_arc(state, ellipse.radius, angles.first, angles.second, mode, o.cl, mapping);
    if (o.cl != 0) state.out.write("CL");
    return way_back;
  });
}

}  // namespace quillo
