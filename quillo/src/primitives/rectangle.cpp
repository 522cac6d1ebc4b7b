#include "primitives/rectangle.hpp"

#include <cmath>

#include "document/state.hpp"
#include "tessra/call_stack.hpp"

namespace quillo {
namespace {

/// Corners up to this radius, in length units, are square.
constexpr double kSmallestCornerRadius = 1e-6;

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

void write_outline(LineWriter& out, Size size, std::optional<double> corner_radius) {
  if (corner_radius) {
    out.write(size.width, size.height, *corner_radius, "QR");
  } else {
    out.write(size.width, size.height, "QA");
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
  auto transformation = xf(state, nf, placement_of(o, o.sx, o.sy));
  if (transformation && !state.messages.check_writable({size.width, size.height, dx, dy, cr})) {
    transformation.reset();
  }

  const SetOptions style{.ci = o.ci, .lw = o.lw, .lp = o.lp, .ljoin = o.ljoin, .ma = o.ma};
  const Piece piece{nf, path_mode(state.path, o.pm), o.clip, o.fill, style};
  const bool rounded = o.cr > kSmallestCornerRadius && has_corners(state.out, size);
  apply_anti_clip(state, piece.mode);
  draw_piece(state, piece, transformation, [&] {
    std::string way_back = o.ref ? write_anchor_shift(state.out, dx, dy, piece.mode) : "";
    if (joins_previous(state, piece.mode)) begin_own_subpath(state, size.width, rounded);
    write_outline(state.out, size, rounded ? std::optional(cr) : std::nullopt);
    return way_back;
  });
}

void ps_quad(int nf, const QuadOptions& options) {
  ps_quad(plot_state(), nf, options);
}

}  // namespace quillo
