// The transformation that takes the origin to a figure's place in a frame.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillo {

struct State;

/// One coordinate of a position; the first of the four alternatives that is given counts.
struct Coordinate {
  std::optional<double> user{};         ///< In user units.
  std::optional<double> from_begin{};   ///< In length units from the left or bottom edge.
  std::optional<double> from_centre{};  ///< In length units from the centre.
  std::optional<double> from_end{};     ///< In length units from the right or top edge.
  double shift = 0.;                    ///< Added to it, in length units.
};

/// As in `{.x = {xu, xl, xc, xr, dx}, .y = {yu, yb, yc, yt, dy}, .ang = ang}`. A coordinate that is
/// not given is that of the frame's stored point.
struct Placement {
  Coordinate x{};
  Coordinate y{};
  double ang = 0.;             ///< Counter-clockwise rotation in radians.
  double shear = 0.;           ///< Shear angle in radians.
  double sx = 1.;              ///< Scale factor in x.
  std::optional<double> sy{};  ///< Scale factor in y; default `sx`.
  std::string_view rp{};       ///< A stored point from which the coordinates are mere shifts.
};

/// The placement that the options of an arc or a rectangle ask for, with the given scale factors.
template <class Options>
Placement placement_of(const Options& o, double sx, std::optional<double> sy) {
  return {{o.x, o.xl, o.xc, o.xr, o.dx}, {o.y, o.yb, o.yc, o.yt, o.dy}, o.ang, o.shear, sx, sy};
}

/// A placement as PostScript text.
struct Transformation {
  std::string translation;  ///< Moves the origin to the position.
  std::string distortion;   ///< Then rotates, shears and scales; may be empty.
  std::string retross;      ///< Undoes both.

  /// The whole way there.
  std::string tross() const {
    return distortion.empty() ? translation : translation + ' ' + distortion;
  }
};

/// The transformation for `placement` in frame `nf`, which must have been set up. Writes nothing.
/// None, after an error message, when one of its numbers cannot be written.
std::optional<Transformation> xf(const State& state, int nf, const Placement& placement);

/// What `xf` does to a point of the figure, in internal units on the page: p = origin + M q.
struct PageMapping {
  double x0, y0;      ///< The origin.
  double a, b, c, d;  ///< M = [[a, b], [c, d]]: rotation, shear and scale.
  /// Where the library supposes the stored point to lie that gives the origin or one of its
  /// coordinates, which only the interpreter knows exactly; (`x0`, `y0`) is supposed likewise.
  std::optional<std::array<double, 2>> stored_point{};

  std::array<double, 2> operator()(double x, double y) const {
    return {x0 + a * x + b * y, y0 + c * x + d * y};
  }
  /// No length grows by more than this factor.
  double stretch() const { return std::sqrt(a * a + b * b + c * c + d * d); }
};

/// Where the stored points lie, as far as the library can tell: a frame's at its set-up exactly,
/// and that of a text near the text's position, as the text's extent is measured by the
/// interpreter.
struct StoredPoints {
  std::map<std::string, std::array<double, 2>, std::less<>> near;  ///< On the page, internal units.
};

/// The mapping of `placement`; none where a coordinate comes from a stored point of which nothing
/// is known.
std::optional<PageMapping> page_mapping(const State& state, int nf, const Placement& placement);

/// Notes that the point `name` (as `stored_point_name` gives it) lies near `p`, or forgets it.
void note_stored_point(State& state, const std::string& name,
                       std::optional<std::array<double, 2>> p);

/// `angle` in radians less whole turns, with its sign kept.
double within_one_turn(double angle);

/// The name of the PostScript procedure that clips to frame `nf`.
std::string clip_procedure_name(int nf);

/// Clips to frame `nf` when `clip` is above 0, or is absent or negative and the frame clips.
void clip_to_frame(State& state, int nf, std::optional<int> clip);

/// The PostScript name of the point `name`, or for a blank one that of the frame's stored point.
std::string stored_point_name(int nf, std::string_view name = {});

}  // namespace quillo
