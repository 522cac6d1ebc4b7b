/*
 * Turns a placement in a frame into PostScript text, and into the same mapping as numbers. Both
 * ways start from offset_of, which splits a coordinate into a base and a shift, so that a named
 * stored point can take the place of the base. xf then gathers rotation, shear and scale together
 * with their inverses, while page_mapping multiplies them out and looks stored points up in
 * state.stored, which note_stored_point keeps. The frame's axes must be set before either is
 * called.
 */
#include "frames/placement.hpp"

#include <cmath>
#include <numbers>

#include "document/state.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr std::size_t kPointNameLength = 15;

/// A coordinate in internal units, as a shift from a base that the frame provides.
struct Offset {
  std::optional<double> base;  ///< None when the coordinate is not given.
  double shift;

  /// On the page; none when the coordinate is not given.
  std::optional<double> absolute() const {
    return base ? std::optional(*base + shift) : std::nullopt;
  }
};

/// `non_positive` begins the fatal message for a value that a logarithmic scale cannot show.
Offset offset_of(const State& state, const FrameAxis& axis, const Coordinate& c,
                 const char* non_positive) {
  const double gsf = state.gsf();
  const double shift = gsf * c.shift;
  if (c.user) {
    if (!axis.lin && *c.user <= kNegligible && is_writable(*c.user)) {
      state.messages.fatal(non_positive + state.out.r2c(*c.user) + ")");
    }
    // The axis offset goes into the base, so the shift is measured from user value 0 (or 1 on a
    // logarithmic scale). With bl = 100, beg = 2 and sc = 10, user value 5 gives base 80 and shift
    // 50, which is 130 on the page; from a named point it moves by 50.
    return {axis.bl - axis.off, axis.scaled(*c.user) + shift};
  }
  if (c.from_begin) return {axis.bl, gsf * *c.from_begin + shift};
  if (c.from_centre) return {axis.bl + axis.len / 2., gsf * *c.from_centre + shift};
  if (c.from_end) return {axis.bl + axis.len, gsf * *c.from_end + shift};
  return {std::nullopt, shift};
}

/// PostScript that pushes (`x`, `y`), taking a missing one from the stored point `point`.
std::optional<std::string> absolute_position(const State& state, const std::string& point,
                                             std::optional<double> x, std::optional<double> y) {
  if (!state.messages.check_writable({x, y})) return std::nullopt;
  // With one coordinate missing, that element alone is fetched from the stored point by its index,
  // and its shift is not applied.
  if (!x && !y) return point + " AP";
  return (x ? state.out.r2c(*x) : point + " 0 get") + ' ' +
         (y ? state.out.r2c(*y) : point + " 1 get");
}

/// PostScript that pushes the stored point `point` moved by (`dx`, `dy`).
std::optional<std::string> shifted_position(const State& state, const std::string& point, double dx,
                                            double dy) {
  if (!state.messages.check_writable({dx, dy})) return std::nullopt;
  const std::string x = state.out.r2c(dx);
  const std::string y = state.out.r2c(dy);
  // The texts are compared, not the numbers, so a shift that rounds to zero in writing is left out
  // too.
  if (x == "0." && y == "0.") return point + " AP";
  return point + " AP X " + x + " A X " + y + " A";
}

std::optional<std::string> position_text(const State& state, int nf, const Placement& placement) {
  const Offset x = offset_of(state, state.fr(nf).x, placement.x,
                             "With log scale user coordinates must be positive! (xu = ");
  const Offset y = offset_of(state, state.fr(nf).y, placement.y,
                             "With log scale user coordinates must be positive! (yu = ");
  const std::string point = stored_point_name(nf, placement.rp);
  // A named point uses the shifts alone and drops both bases.
  return tessra::is_blank(placement.rp)
             ? absolute_position(state, point, x.absolute(), y.absolute())
             : shifted_position(state, point, x.shift, y.shift);
}

// Steps are appended to the way there but their inverses are put in front of the way back, so the
// last step is undone first. After steps R and S, retross reads S', R', then the undoing of the
// translation it began with.
void add_step(Transformation& t, const std::string& step, const std::string& inverse) {
  if (!t.distortion.empty()) t.distortion += ' ';
  t.distortion += step;
  t.retross = inverse + ' ' + t.retross;
}

/// Adds an operator that a negated operand undoes, unless the operand is zero.
void add_signed_step(Transformation& t, const std::string& operand, const std::string& name) {
  if (operand != "0.") add_step(t, operand + ' ' + name, operand + " N " + name);
}

std::string scale_step(double sx, double sy) {
  return tessra::r2c(sx, "S*6") + ' ' + tessra::r2c(sy, "S*6") + " scale";
}

void add_scale(Transformation& t, double sx, double sy) {
  if (sx == 1. && sy == 1.) return;
  const std::string step = scale_step(sx, sy);
  // Factors that are written like 1 add nothing. Otherwise the inverse has the reciprocals: 2 and
  // 4 are undone by 0.5 and 0.25.
  if (step != scale_step(1., 1.)) add_step(t, step, scale_step(1. / sx, 1. / sy));
}

}  // namespace

std::optional<Transformation> xf(const State& state, int nf, const Placement& placement) {
  const std::optional<std::string> position = position_text(state, nf, placement);
  const double angle = within_one_turn(placement.ang);
  const double slant = -std::tan(placement.shear);
  const double sx = placement.sx;
  const double sy = placement.sy.value_or(sx);
  // The reciprocals are checked as well because retross writes them; a factor of zero makes its
  // reciprocal infinite. A failed position ends the test first, so the other numbers are not
  // checked after it.
  if (!position || !state.messages.check_writable({angle, slant, sx, sy, 1. / sx, 1. / sy})) {
    return std::nullopt;
  }

  Transformation t{
      .translation = *position + " XL", .distortion = {}, .retross = *position + " UT"};
  if (angle != 0.) add_signed_step(t, degrees_text(angle), "RT");
  if (slant != 0.) add_signed_step(t, tessra::r2c(slant, "F*6"), "SH");
  add_scale(t, sx, sy);
  return t;
}

std::optional<PageMapping> page_mapping(const State& state, int nf, const Placement& placement) {
  const Offset x = offset_of(state, state.fr(nf).x, placement.x, "");
  const Offset y = offset_of(state, state.fr(nf).y, placement.y, "");
  // A stored point with shifts, or one coordinate of it.
  const bool shifted = !tessra::is_blank(placement.rp);
  std::array<double, 2> origin{x.base.value_or(0.) + x.shift, y.base.value_or(0.) + y.shift};
  std::optional<std::array<double, 2>> stored_point;
  // The stored point is needed for a named point or for a missing coordinate; if nothing is noted
  // under its name, there is no mapping.
  if (shifted || !x.base || !y.base) {
    const auto point = state.stored.near.find(stored_point_name(nf, placement.rp));
    if (point == state.stored.near.end()) return std::nullopt;
    stored_point = point->second;
    // Shifts count from a named point only, as in the text of xf. With the point at x = 100 and a
    // shift of 5, a named point gives 105, a missing coordinate 100.
    if (shifted || !x.base) origin[0] = point->second[0] + (shifted ? x.shift : 0.);
    if (shifted || !y.base) origin[1] = point->second[1] + (shifted ? y.shift : 0.);
  }
  // Rotation after the shear [[1, slant], [0, 1]] after the scale, as `xf` writes them.
  const double angle = within_one_turn(placement.ang);
  const double slant = -std::tan(placement.shear);
  const double sx = placement.sx;
  const double sy = placement.sy.value_or(sx);
  const double cos = std::cos(angle);
  const double sin = std::sin(angle);
  // A quarter turn with both factors 2 and no shear gives M = [[0, -2], [2, 0]], up to rounding,
  // so (1, 0) lands 2 above the origin.
  return PageMapping{origin[0],   origin[1],
                     cos * sx,    (cos * slant - sin) * sy,
                     sin * sx,    (sin * slant + cos) * sy,
                     stored_point};
}

void note_stored_point(State& state, const std::string& name,
                       std::optional<std::array<double, 2>> p) {
  if (p) {
    state.stored.near[name] = *p;
  } else {
    state.stored.near.erase(name);
  }
}

// The remainder takes the sign of the angle: -450 degrees, given in radians, becomes -90.
double within_one_turn(double angle) {
  return std::fmod(angle, 2. * std::numbers::pi);
}

std::string clip_procedure_name(int nf) {
  return "RC" + i2c(nf);
}

void clip_to_frame(State& state, int nf, std::optional<int> clip) {
  if (!is_set_up(state.fr, nf)) return;
  // An absent clip compares as less than 0, so it falls back to the frame's mode just as a
  // negative one does, and is not dereferenced.
  const int mode = clip >= 0 ? *clip : state.fr(nf).clip;
  if (mode > 0) state.out.write(clip_procedure_name(nf));
}

std::string stored_point_name(int nf, std::string_view name) {
  if (tessra::is_blank(name)) return "sp" + i2c(nf);
  // Leading blanks go before the cut, so they do not use up the length. Names that agree in what
  // is left denote the same point, and the @ keeps them apart from the frames' own sp names.
  return '@' + name_text(tessra::cut_to(tessra::trim_left(name), kPointNameLength));
}

}  // namespace quillo
