#include "primitives/rectangle.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "document/state.hpp"
#include "primitives/arc_as_lines.hpp"
#include "primitives/wide_sums.hpp"
#include "tessra/call_stack.hpp"

namespace quillo {
namespace {

/// Corners up to this radius, in length units, are square.
constexpr double kSmallestCornerRadius = 1e-6;

constexpr double kTurn = 2. * std::numbers::pi;

/// In internal units.
struct Size {
  double width, height;
};

/// The rectangle that spans the two corners in the rotated and sheared system.
Size size_between_corners(const PlotFrame& frame, const QuadOptions& o) {
  const double dx = frame.x.u2p(*o.x2) - frame.x.u2p(*o.x);
  const double dy = frame.y.u2p(*o.y2) - frame.y.u2p(*o.y);
  const double height = dy * std::cos(o.ang) - dx * std::sin(o.ang);
  return {dx * std::cos(o.ang) + dy * std::sin(o.ang) + std::tan(o.shear) * height, height};
}

Size size_from_sides(const State& state, const PlotFrame& frame, const QuadOptions& o) {
  const auto user_square = [&](double side) { return Size{side * frame.x.sc, side * frame.y.sc}; };
  const auto page_square = [&](double side) {
    return Size{side * state.gsf(), side * state.gsf()};
  };
  const double wu =
      linearised_size(frame.x, o.wu, "Logarithmic x scale but wu <= 0. !", state.messages);
  const double hu =
      linearised_size(frame.y, o.hu, "Logarithmic y scale but hu <= 0. !", state.messages);
  const Size by_width = o.wu ? user_square(wu) : page_square(o.w);
  const Size by_height = o.hu ? user_square(hu) : page_square(o.h);
  if (by_width.width == 0.) return by_height;
  if (by_height.height == 0.) return by_width;
  return {by_width.width, by_height.height};
}

/// Moves the origin to the rectangle's first corner, as a `Figure` does.
std::string write_anchor_shift(LineWriter& out, double dx, double dy, PathMode mode) {
  // Within a composite group XL counts from the group's start, not from the present origin.
  out.write(dx, dy, mode == PathMode::whole ? "XL" : "translate");
  return out.r2c(-dx) + ' ' + out.r2c(-dy) + " translate";
}

/// A rounded corner: the centre of its rounding, and the directions from there to where the
/// rounding leaves one side and meets the next.
struct RoundedCorner {
  std::array<double, 2> centre;
  double from, to;
};

/// Where the sides lie from the rectangle's position, in internal units. Each is measured from the
/// position itself, so that those near it keep their digits however long the rectangle is.
struct Sides {
  double left, bottom, right, top;
};

/// The anchor `ref` at the position, as fractions of the size.
Sides sides_of(Size size, const std::optional<std::array<double, 2>>& ref) {
  const double fx = ref ? (*ref)[0] : 0.;
  const double fy = ref ? (*ref)[1] : 0.;
  return {-size.width * fx, -size.height * fy, size.width * (1. - fx), size.height * (1. - fy)};
}

/// The corners in the order in which the path meets them from the middle of its first side.
std::array<RoundedCorner, 4> rounded_corners(Size size, const Sides& sides, double radius) {
  const double ex = std::copysign(1., size.width);
  const double ey = std::copysign(1., size.height);
  const auto [left, bottom, right, top] = sides;
  const double r = radius;
  const auto corner = [&](std::array<double, 2> centre, std::array<double, 2> from,
                          std::array<double, 2> to) {
    const double start = std::atan2(from[1], from[0]);
    return RoundedCorner{centre, start,
                         start + std::remainder(std::atan2(to[1], to[0]) - start, kTurn)};
  };
  return {corner({right - r * ex, bottom + r * ey}, {0., -ey}, {ex, 0.}),
          corner({right - r * ex, top - r * ey}, {ex, 0.}, {0., ey}),
          corner({left + r * ex, top - r * ey}, {0., ey}, {-ex, 0.}),
          corner({left + r * ex, bottom + r * ey}, {-ex, 0.}, {0., -ey})};
}

/// The roundings of the corners, which `mapping` places.
std::array<ArcAsLines, 4> roundings(const std::array<RoundedCorner, 4>& corners, double radius,
                                    const PageMapping& mapping, double i_unit) {
  const auto rounding = [&](const RoundedCorner& c) {
    return ArcAsLines(mapping, c.centre, radius, i_unit);
  };
  return {rounding(corners[0]), rounding(corners[1]), rounding(corners[2]), rounding(corners[3])};
}

/// Whether a rounding lies beyond reach, which the prolog's QR cannot draw.
bool has_rounding_beyond_reach(Size size, const Sides& sides, std::optional<double> corner_radius,
                               const PageMapping& mapping, double i_unit) {
  if (!corner_radius) return false;
  const std::array corners = rounded_corners(size, sides, *corner_radius);
  const std::array lines = roundings(corners, *corner_radius, mapping, i_unit);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (!lines[i].within_reach(corners[i].from, corners[i].to)) return true;
  }
  return false;
}

/// Writes the rectangle as lines given on the page, a rounded one from the middle of its lower side
/// like the prolog's QR, and starts a subpath of its own there when it is `joined` to the path.
void write_as_lines(State& state, Size size, const Sides& sides,
                    std::optional<double> corner_radius, const PageMapping& mapping, bool joined) {
  const double i_unit = state.settings.units.i_unit;
  ReachablePath path(state.out, i_unit, written_origin(mapping));
  using Point = std::array<double, 2>;
  // Each straight side passes through its point nearest the page, which keeps its place there.
  const auto side = [&](Point from, Point to) {
    path.line_to(nearest_on_line(mapping, from, to));
    path.line_to(precise_point(mapping, to[0], to[1]));
  };
  const auto [left, bottom, right, top] = sides;
  const Point start{corner_radius ? (left + right) / 2. : left, bottom};
  path.begin(precise_point(mapping, start[0], start[1]));
  if (joined) start_subpath(state);
  if (corner_radius) {
    const double rx = std::copysign(*corner_radius, size.width);
    const double ry = std::copysign(*corner_radius, size.height);
    // The straight part of each side, in the order of the roundings that follow them.
    using Side = std::array<Point, 2>;
    const std::array<Side, 4> straight{
        Side{start, {right - rx, bottom}}, Side{{{right, bottom + ry}, {right, top - ry}}},
        Side{{{right - rx, top}, {left + rx, top}}}, Side{{{left, top - ry}, {left, bottom + ry}}}};
    const std::array corners = rounded_corners(size, sides, *corner_radius);
    const std::array lines = roundings(corners, *corner_radius, mapping, i_unit);
    for (std::size_t i = 0; i < corners.size(); ++i) {
      side(straight[i][0], straight[i][1]);
      lines[i].write(path, corners[i].from, corners[i].to, true);
    }
    side({left + rx, bottom}, start);
  } else {
    side(start, {right, bottom});
    side({right, bottom}, {right, top});
    side({right, top}, {left, top});
    side({left, top}, start);
  }
  state.out.write("CL");
}

void write_outline(State& state, Size size, std::optional<double> corner_radius) {
  if (corner_radius) {
    state.out.write(size.width, size.height, *corner_radius, "QR");
  } else {
    state.out.write(size.width, size.height, "QA");
  }
}

/// Whether the rectangle has corners to round. A side that the document holds as zero makes it a
/// line or a point, for which the interpreter cannot construct a rounding.
bool has_corners(const LineWriter& out, Size size) {
  return std::abs(size.width) >= out.resolution() && std::abs(size.height) >= out.resolution();
}

/// A rectangle joined to the path before starts a subpath of its own where its outline begins, a
/// rounded one in the middle of its lower side, so that it closes back to itself.
void begin_own_subpath(State& state, double width, bool rounded) {
  if (rounded) {
    state.out.write(width, "2. div 0. M");
  } else {
    state.out.write("H");
  }
  start_subpath(state);
}

}  // namespace

void ps_quad(State& state, int nf, const QuadOptions& options) {
  if (is_skipped(state.fr, nf)) return;
  const tessra::CallScope scope("PS_QUAD");
  const PlotFrame& frame = required_frame(state, nf);

  const QuadOptions& o = options;
  const Size size = o.x && o.y && o.x2 && o.y2 ? size_between_corners(frame, o)
                                               : size_from_sides(state, frame, o);
  const double dx = o.ref ? -size.width * (*o.ref)[0] : 0.;
  const double dy = o.ref ? -size.height * (*o.ref)[1] : 0.;
  const double cr = o.cr * state.gsf();
  const Placement placement = placement_of(o, o.sx, o.sy);
  auto transformation = xf(state, nf, placement);
  if (transformation && !state.messages.check_writable({size.width, size.height, dx, dy, cr})) {
    transformation.reset();
  }
  const std::optional<PageMapping> mapping =
      transformation ? page_mapping(state, nf, placement) : std::nullopt;
  const double i_unit = state.settings.units.i_unit;
  const Sides sides = sides_of(size, o.ref);
  // Placed beyond reach where its position or its first corner lies there.
  const bool placed_far =
      is_placed_beyond_reach(mapping, i_unit) ||
      (mapping && !is_within_reach((*mapping)(sides.left, sides.bottom), i_unit));

  const SetOptions style{.ci = o.ci, .lw = o.lw, .lp = o.lp, .ljoin = o.ljoin, .ma = o.ma};
  const Piece piece{nf, path_mode(state.path, o.pm), o.clip, o.fill, style};
  const bool rounded = o.cr > kSmallestCornerRadius && has_corners(state.out, size);
  const std::optional<double> corner_radius = rounded ? std::optional(cr) : std::nullopt;
  const bool as_lines =
      placed_far ||
      (mapping && has_rounding_beyond_reach(size, sides, corner_radius, *mapping, i_unit));
  apply_anti_clip(state, piece.mode);
  const bool joined = joins_previous(state, piece.mode);
  const std::optional<Transformation> written =
      written_transformation(transformation, mapping, as_lines, joined, ends_path(piece.mode));
  draw_piece(state, piece, written, [&] {
    if (as_lines) {
      write_as_lines(state, size, sides, corner_radius, *mapping, joined);
      return std::string();
    }
    std::string way_back = o.ref ? write_anchor_shift(state.out, dx, dy, piece.mode) : "";
    if (joined) begin_own_subpath(state, size.width, rounded);
    write_outline(state, size, corner_radius);
    return way_back;
  });
}

void ps_quad(int nf, const QuadOptions& options) {
  ps_quad(plot_state(), nf, options);
}

}  // namespace quillo
