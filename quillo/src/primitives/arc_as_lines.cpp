#include "primitives/arc_as_lines.hpp"

#include "primitives/wide_sums.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quillo {
namespace {

/// Within this distance of the page's corner, in mm, an interpreter takes any arc. At 4000 dots an
/// inch the coordinates overflow after 53 m.
constexpr double kReachMm = 5000.;
/// The lines that stand for an arc within reach depart from it by no more than this, in mm. With
/// their ends rounded to the document's 0.0005 mm, they keep within 0.001 mm of the arc.
constexpr double kLineToleranceMm = 0.0004;
/// A circle whose radius on the page exceeds this, in mm, is measured from a point of it near the
/// page. Below it a double keeps its points to some 1e-9 mm.
constexpr double kAnchoredRadiusMm = 1e6;
/// Halving a piece of arc more often than this brings nothing more within reach.
constexpr int kDeepestHalving = 200;
/// An arc that this many halvings do not show to lie within reach is drawn as lines. The pieces
/// where it comes close to the limit grow in number by about √2 with each halving.
constexpr int kDeepestReachTest = 16;

bool is_within(PagePoint p, double bound) {
  return std::abs(p[0]) <= bound && std::abs(p[1]) <= bound;
}

}  // namespace

bool is_within_reach(PagePoint p, double i_unit) {
  return is_within(p, kReachMm / i_unit);
}

bool is_placed_beyond_reach(const std::optional<PageMapping>& mapping, double i_unit) {
  // The interpreter holds a stored point beyond reach in single precision, both its coordinates
  // where the page is turned, so that one taken from it may lie anywhere that far.
  return mapping && (!is_within_reach({mapping->x0, mapping->y0}, i_unit) ||
                     (mapping->stored_point && !is_within_reach(*mapping->stored_point, i_unit)));
}

std::optional<Transformation> written_transformation(
    const std::optional<Transformation>& transformation, const std::optional<PageMapping>& mapping,
    bool on_page, bool joined, bool ends) {
  if (!transformation || !on_page) return transformation;
  // The group's XL counts from its start, which is the page's origin.
  Transformation t{.translation = joined ? "0. 0. XL" : "", .distortion = {}, .retross = {}};
  if (!mapping || !mapping->stored_point) return t;
  // Its translation without the XL that would count it within a group.
  std::string position = transformation->translation;
  position.resize(position.rfind(" XL"));
  if (!t.translation.empty()) t.translation += ' ';
  t.translation += (ends ? "" : "matrix currentmatrix ") + position + " translate";
  if (!ends) t.retross = "setmatrix";
  return t;
}

std::array<double, 2> written_origin(const PageMapping& mapping) {
  if (!mapping.stored_point) return {0., 0.};
  return {mapping.x0, mapping.y0};
}

ReachablePath::ReachablePath(LineWriter& out, double i_unit, PagePoint origin)
    : out_(out), reach_(kReachMm / i_unit), origin_(origin) {}

void ReachablePath::begin(PagePoint p, const char* move) {
  last_ = p;
  write(p, move);
}

void ReachablePath::line_to(PagePoint p) {
  // Where the line crosses the lines through the square's sides it may turn onto one of them. Each
  // crossing is measured from the end nearer to it, which keeps the digits of a near end.
  std::vector<std::pair<double, PagePoint>> turns;
  const PagePoint from = last_;
  for (int axis = 0; axis < 2; ++axis) {
    for (const double side : {-reach_, reach_}) {
      const double t = (side - from[axis]) / (p[axis] - from[axis]);
      if (!(t > 0. && t < 1.)) continue;
      const bool from_start = std::abs(side - from[axis]) <= std::abs(side - p[axis]);
      const PagePoint& near = from_start ? from : p;
      const PagePoint& other = from_start ? p : from;
      PagePoint crossing{};
      crossing[axis] = side;
      crossing[1 - axis] =
          near[1 - axis] +
          (side - near[axis]) * ((other[1 - axis] - near[1 - axis]) / (other[axis] - near[axis]));
      turns.emplace_back(t, crossing);
    }
  }
  std::ranges::sort(turns, {}, &std::pair<double, PagePoint>::first);
  turns.emplace_back(1., p);
  for (const auto& turn : turns) write(turn.second, "L");
  last_ = p;
}

std::optional<std::array<double, 2>> ReachablePath::part_within(PagePoint from,
                                                                PagePoint to) const {
  // The fractions of the line within the slab of each axis, narrowed one after the other.
  double first = 0., last = 1.;
  for (int axis = 0; axis < 2; ++axis) {
    const double step = to[axis] - from[axis];
    if (step == 0.) {
      if (std::abs(from[axis]) > reach_) return std::nullopt;
      continue;
    }
    const double t1 = (-reach_ - from[axis]) / step;
    const double t2 = (reach_ - from[axis]) / step;
    first = std::max(first, std::min(t1, t2));
    last = std::min(last, std::max(t1, t2));
  }
  if (first > last) return std::nullopt;
  return std::array{first, last};
}

void ReachablePath::write(PagePoint p, const char* operator_name) {
  const PagePoint at = {std::clamp(p[0], -reach_, reach_), std::clamp(p[1], -reach_, reach_)};
  if (operator_name[0] == 'L' && at == written_) return;
  written_ = at;
  out_.write(at[0] - origin_[0], at[1] - origin_[1], operator_name);
}

ArcAsLines::ArcAsLines(const PageMapping& mapping, std::array<double, 2> centre, double radius,
                       double i_unit)
    : mapping_(mapping),
      radius_(radius),
      reach_(kReachMm / i_unit),
      tolerance_(kLineToleranceMm / i_unit),
      centre_(precise_point(mapping, centre[0], centre[1])),
      anchored_(radius * mapping.stretch() > kAnchoredRadiusMm / i_unit) {
  if (!anchored_) return;
  // The anchor lies on the radius towards the page's corner: u = M⁻¹ (0 - centre) / |…|.
  const PageMapping& m = mapping;
  const double det = m.a * m.d - m.b * m.c;
  const double wx = (m.d * -centre_[0] + m.b * centre_[1]) / det;
  const double wy = (m.c * centre_[0] - m.a * centre_[1]) / det;
  if (!(std::isfinite(wx) && std::isfinite(wy)) || (wx == 0. && wy == 0.)) {
    anchored_ = false;
    return;
  }
  const auto [ux, uy] = unit_vector(wx, wy);
  anchor_angle_ = std::atan2(uy.hi, ux.hi);
  anchor_ = precise_point(m, Wide(centre[0]) + ux * radius, Wide(centre[1]) + uy * radius);
  along_ = {m.a * ux.hi + m.b * uy.hi, m.c * ux.hi + m.d * uy.hi};
  across_ = {-m.a * uy.hi + m.b * ux.hi, -m.c * uy.hi + m.d * ux.hi};
}

bool ArcAsLines::within_reach(double a1, double a2) const {
  return within_reach(a1 - anchor_angle_, a2 - anchor_angle_, 0);
}

void ArcAsLines::write(ReachablePath& path, double a1, double a2, bool joined) const {
  if (joined) {
    path.line_to(point_at(a1));
  } else {
    path.begin(point_at(a1));
  }
  write_piece(path, a1 - anchor_angle_, a2 - anchor_angle_, 0);
}

PagePoint ArcAsLines::at_offset(double t) const {
  const PageMapping& m = mapping_;
  if (!anchored_) {
    const double x = radius_ * std::cos(t), y = radius_ * std::sin(t);
    return {centre_[0] + m.a * x + m.b * y, centre_[1] + m.c * x + m.d * y};
  }
  // From the anchor: R (cos t - 1) along its radius and R sin t across, cos t - 1 = -2 sin²(t/2).
  const double half = std::sin(t / 2.);
  const double along = -2. * radius_ * half * half;
  const double across = radius_ * std::sin(t);
  return {anchor_[0] + along * along_[0] + across * across_[0],
          anchor_[1] + along * along_[1] + across * across_[1]};
}

ArcAsLines::Piece ArcAsLines::piece_of(double t1, double t2) const {
  return {at_offset((t1 + t2) / 2.), radius_ * mapping_.stretch() * std::abs(t2 - t1)};
}

bool ArcAsLines::within_reach(double t1, double t2, int depth) const {
  const Piece piece = piece_of(t1, t2);
  if (is_within(piece.middle, reach_ - piece.length / 2.)) return true;
  if (!is_within(piece.middle, reach_ + piece.length / 2.) || depth == kDeepestReachTest) {
    return false;
  }
  const double middle = (t1 + t2) / 2.;
  return within_reach(t1, middle, depth + 1) && within_reach(middle, t2, depth + 1);
}

/// Adds the lines from the point at offset `t1` to that at `t2`.
void ArcAsLines::write_piece(ReachablePath& path, double t1, double t2, int depth) const {
  const Piece piece = piece_of(t1, t2);
  const bool far_off = !is_within(piece.middle, reach_ / 2. + piece.length / 2.);
  // The sagitta of a piece over the angle Δ is R Δ² / 8.
  const bool fine = is_within(piece.middle, reach_ - piece.length / 2.) &&
                    piece.length * std::abs(t2 - t1) / 8. <= tolerance_;
  if (far_off || fine || depth == kDeepestHalving) {
    path.line_to(at_offset(t2));
    return;
  }
  const double middle = (t1 + t2) / 2.;
  write_piece(path, t1, middle, depth + 1);
  write_piece(path, middle, t2, depth + 1);
}

}  // namespace quillo
