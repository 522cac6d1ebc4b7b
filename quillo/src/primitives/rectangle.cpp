#include "primitives/rectangle.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "document/state.hpp"
#include "primitives/arc_as_lines.hpp"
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

/// The corners in the order in which the path meets them from the middle of its first side.
std::array<RoundedCorner, 4> rounded_corners(Size size, double radius) {
  const double ex = std::copysign(1., size.width);
  const double ey = std::copysign(1., size.height);
  const double w = size.width;
  const double h = size.height;
  const double r = radius;
  const auto corner = [&](std::array<double, 2> centre, std::array<double, 2> from,
                          std::array<double, 2> to) {
    const double start = std::atan2(from[1], from[0]);
    return RoundedCorner{centre, start,
                         start + std::remainder(std::atan2(to[1], to[0]) - start, kTurn)};
  };
  return {corner({w - r * ex, r * ey}, {0., -ey}, {ex, 0.}),
          corner({w - r * ex, h - r * ey}, {ex, 0.}, {0., ey}),
          corner({r * ex, h - r * ey}, {0., ey}, {-ex, 0.}),
          corner({r * ex, r * ey}, {-ex, 0.}, {0., -ey})};
}

/// Writes the rounded rectangle as lines, like an arc that reaches beyond the interpreter; false,
/// writing nothing, when every corner lies within its reach and the prolog's QR can draw it.
bool write_far_rounded(LineWriter& out, Size size, double radius, const PageMapping& mapping,
                       double i_unit) {
  const std::array corners = rounded_corners(size, radius);
  const auto rounding = [&](const RoundedCorner& c) {
    return ArcAsLines(mapping, c.centre, radius, i_unit);
  };
  if (std::ranges::all_of(corners, [&](const RoundedCorner& c) {
        return rounding(c).within_reach(c.from, c.to);
      })) {
    return false;
  }
  ReachablePath path(out, mapping, i_unit);
  const PagePoint start = mapping(size.width / 2., 0.);
  path.begin(start);
  for (const RoundedCorner& c : corners) rounding(c).write(path, c.from, c.to, true);
  path.line_to(start);
  out.write("CL");
  return true;
}

void write_outline(State& state, Size size, std::optional<double> corner_radius,
                   const std::optional<PageMapping>& mapping) {
  LineWriter& out = state.out;
  if (!corner_radius) {
    out.write(size.width, size.height, "QA");
  } else if (!mapping ||
             !write_far_rounded(out, size, *corner_radius, *mapping, state.settings.units.i_unit)) {
    out.write(size.width, size.height, *corner_radius, "QR");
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
  std::optional<PageMapping> mapping =
      transformation ? page_mapping(state, nf, placement) : std::nullopt;
  if (mapping) *mapping = mapping->shifted(dx, dy);

  const SetOptions style{.ci = o.ci, .lw = o.lw, .lp = o.lp, .ljoin = o.ljoin, .ma = o.ma};
  const Piece piece{nf, path_mode(state.path, o.pm), o.clip, o.fill, style};
  const bool rounded = o.cr > kSmallestCornerRadius && has_corners(state.out, size);
  apply_anti_clip(state, piece.mode);
  draw_piece(state, piece, transformation, [&] {
    std::string way_back = o.ref ? write_anchor_shift(state.out, dx, dy, piece.mode) : "";
    if (joins_previous(state, piece.mode)) begin_own_subpath(state, size.width, rounded);
    write_outline(state, size, rounded ? std::optional(cr) : std::nullopt, mapping);
    return way_back;
  });
}

void ps_quad(int nf, const QuadOptions& options) {
  ps_quad(plot_state(), nf, options);
}

}  // namespace quillo
