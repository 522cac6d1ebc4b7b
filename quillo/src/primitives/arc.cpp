#include <array>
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

/// Whether the arc is drawn as lines given on the page: where the interpreter would not reach it,
/// or where it is placed beyond reach.
bool is_drawn_as_lines(const ArcAsLines& lines, const PageMapping& mapping, double a1, double a2,
                       double i_unit) {
  return !lines.within_reach(a1, a2) || is_placed_beyond_reach(mapping, i_unit);
}

/// An open arc that is filled as it stands is closed by the interpreter with a line from its end
/// back to its start, its chord. Beyond reach both may have moved onto the square, and the line
/// between those would cut across another part of the page. So the arc begins where its chord,
/// run from end to start, leaves the square, and goes along the square to its start; after the
/// arc, the chord runs along the square to where it enters, and the interpreter's closing line is
/// the chord's own part within the square. What lies on the square is far off the page.
void write_open_filled(ReachablePath& path, const ArcAsLines& lines, double a1, double a2) {
  const PagePoint start = lines.point_at(a1);
  const PagePoint end = lines.point_at(a2);
  const std::optional<std::array<double, 2>> within = path.part_within(end, start);
  const auto on_chord = [&](double t) {
    return PagePoint{end[0] + t * (start[0] - end[0]), end[1] + t * (start[1] - end[1])};
  };
  path.begin(within ? on_chord((*within)[1]) : start);
  path.line_to(start);
  lines.write(path, a1, a2, true);
  path.line_to(within ? on_chord((*within)[0]) : start);
}

/// Adds the arc to the path as lines given on the page, as `write_arc` does.
void write_arc_as_lines(State& state, const ArcAsLines& lines, const PageMapping& mapping,
                        const Piece& piece, double a1, double a2, int cl) {
  ReachablePath path(state.out, state.settings.units.i_unit, written_origin(mapping));
  if (cl == 0 && piece.fill && piece.mode == PathMode::whole) {
    write_open_filled(path, lines, a1, a2);
    return;
  }
  const PagePoint start = cl == kSector ? mapping(0., 0.) : lines.point_at(a1);
  path.begin(start);
  if (cl != 0 && joins_previous(state, piece.mode)) start_subpath(state);
  lines.write(path, a1, a2, true);
  if (cl != 0) path.line_to(start);  // What closes it then is as short as can be.
}

/// Adds the arc about the origin to the path, as a `Figure` does; `cl` as `ArcOptions` has it. A
/// sector begins at the centre, from which the arc is joined by a radius.
std::string write_arc(State& state, double radius, double a1, double a2, PathMode mode, int cl) {
  LineWriter& out = state.out;
  const bool from_centre = cl == kSector;
  if (cl != 0 && joins_previous(state, mode)) begin_own_subpath(state, radius, a1, cl);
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

  const Piece piece = piece_of(nf, path_mode(state.path, o.pm), o);
  const double i_unit = state.settings.units.i_unit;
  std::optional<ArcAsLines> lines;
  if (mapping) lines.emplace(*mapping, std::array{0., 0.}, ellipse.radius, i_unit);
  const bool as_lines =
      lines && is_drawn_as_lines(*lines, *mapping, angles.first, angles.second, i_unit);
  apply_anti_clip(state, piece.mode);
  const bool joined = joins_previous(state, piece.mode);
  const std::optional<Transformation> written =
      written_transformation(transformation, mapping, as_lines, joined, ends_path(piece.mode));
  draw_piece(state, piece, written, [&] {
    std::string way_back;
    if (as_lines) {
      write_arc_as_lines(state, *lines, *mapping, piece, angles.first, angles.second, o.cl);
    } else {
      way_back = write_arc(state, ellipse.radius, angles.first, angles.second, piece.mode, o.cl);
    }
    if (o.cl != 0) state.out.write("CL");
    return way_back;
  });
}

}  // namespace quillo
