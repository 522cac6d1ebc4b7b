#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "document/state.hpp"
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

/// Within this distance of the page's corner, in mm, an interpreter takes any arc. Beyond it an
/// arc's device coordinates may overflow: at 4000 dots an inch they do after 53 m. Lines to any
/// distance it takes, so what lies beyond is drawn as lines.
constexpr double kReachMm = 5000.;
/// The lines that stand for an arc within reach depart from it by no more than this, in mm.
constexpr double kLineToleranceMm = 0.001;
/// Halving a piece of arc more often than this brings nothing more within reach.
constexpr int kDeepestHalving = 200;
/// An arc that this many halvings do not show to lie within reach is drawn as lines. The pieces
/// where it comes close to the limit grow in number by about √2 with each halving.
constexpr int kDeepestReachTest = 16;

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

/// Draws an arc of which some part may lie beyond the interpreter's reach as lines: close to the
/// arc within reach, and across the pieces that lie so far beyond it that no line across them comes
/// near.
class ArcAsLines {
 public:
  ArcAsLines(LineWriter& out, const PageMapping& mapping, double radius, double i_unit)
      : out_(out),
        mapping_(mapping),
        radius_(radius),
        reach_(kReachMm / i_unit),
        tolerance_(kLineToleranceMm / i_unit) {}

  /// Whether the arc from `a1` to `a2` lies within reach, where the interpreter draws it as an arc.
  bool within_reach(double a1, double a2, int depth = 0) const {
    const Piece piece = piece_of(a1, a2);
    if (is_within(piece.middle, reach_ - piece.length / 2.)) return true;
    if (!is_within(piece.middle, reach_ + piece.length / 2.) || depth == kDeepestReachTest) {
      return false;
    }
    const double middle = (a1 + a2) / 2.;
    return within_reach(a1, middle, depth + 1) && within_reach(middle, a2, depth + 1);
  }

  void write(double a1, double a2, bool from_centre) {
    write_point(a1, from_centre ? "L" : "M");
    write_piece(a1, a2, 0);
  }

 private:
  bool is_within(std::array<double, 2> p, double bound) const {
    return std::abs(p[0]) <= bound && std::abs(p[1]) <= bound;
  }

  void write_point(double angle, const char* operator_name) {
    out_.write(radius_ * std::cos(angle), radius_ * std::sin(angle), operator_name);
  }

  /// A piece of the arc on the page. Every point of it, and of the line across it, lies within half
  /// its length of its middle.
  struct Piece {
    std::array<double, 2> middle;
    double length;
  };

  Piece piece_of(double a1, double a2) const {
    const double middle = (a1 + a2) / 2.;
    return {mapping_(radius_ * std::cos(middle), radius_ * std::sin(middle)),
            radius_ * mapping_.stretch() * std::abs(a2 - a1)};
  }

  /// Adds the lines from the point at `a1` to that at `a2`.
  void write_piece(double a1, double a2, int depth) {
    const Piece piece = piece_of(a1, a2);
    const bool far_off = !is_within(piece.middle, reach_ / 2. + piece.length / 2.);
    // The sagitta of a piece over the angle Δ is R Δ² / 8.
    const bool fine = is_within(piece.middle, reach_ - piece.length / 2.) &&
                      piece.length * std::abs(a2 - a1) / 8. <= tolerance_;
    if (far_off || fine || depth == kDeepestHalving) {
      write_point(a2, "L");
      return;
    }
    const double middle = (a1 + a2) / 2.;
    write_piece(a1, middle, depth + 1);
    write_piece(middle, a2, depth + 1);
  }

  LineWriter& out_;
  const PageMapping& mapping_;
  double radius_;
  double reach_;      ///< In internal units.
  double tolerance_;  ///< In internal units.
};

/// Adds the arc about the origin to the path, as a `Figure` does. After `from_centre` the path has
/// its current point at the centre, from which the arc is joined by a radius.
std::string write_arc(State& state, double radius, double a1, double a2, PathMode mode,
                      bool from_centre, const std::optional<PageMapping>& mapping) {
  LineWriter& out = state.out;
  if (mapping) {
    ArcAsLines lines(out, *mapping, radius, state.settings.units.i_unit);
    if (!lines.within_reach(a1, a2)) {
      lines.write(a1, a2, from_centre);
      return {};
    }
  }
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
    if (o.cl == kSector) state.out.write("H");
    std::string way_back = write_arc(state, ellipse.radius, angles.first, angles.second, mode,
                                     o.cl == kSector, mapping);
    if (o.cl != 0) state.out.write("CL");
    return way_back;
  });
}

}  // namespace quillo
