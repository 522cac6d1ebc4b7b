#include "primitives/arc_as_lines.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillo {
namespace {

/// Within this distance of the page's corner, in mm, an interpreter takes any arc. At 4000 dots an
/// inch the coordinates overflow after 53 m.
constexpr double kReachMm = 5000.;
/// The lines that stand for an arc within reach depart from it by no more than this, in mm.
constexpr double kLineToleranceMm = 0.001;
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

ReachablePath::ReachablePath(LineWriter& out, const PageMapping& mapping, double i_unit)
    : out_(out), mapping_(mapping), reach_(kReachMm / i_unit) {}

void ReachablePath::begin(PagePoint p) {
  last_ = p;
  write(p, "M");
}

void ReachablePath::line_to(PagePoint p) {
  // Where the line crosses the lines through the square's sides it may turn onto one of them.
  std::vector<double> turns;
  for (int axis = 0; axis < 2; ++axis) {
    for (const double side : {-reach_, reach_}) {
      const double t = (side - last_[axis]) / (p[axis] - last_[axis]);
      if (t > 0. && t < 1.) turns.push_back(t);
    }
  }
  std::ranges::sort(turns);
  turns.push_back(1.);
  const PagePoint from = last_;
  for (const double t : turns) {
    write({from[0] + t * (p[0] - from[0]), from[1] + t * (p[1] - from[1])}, "L");
  }
  last_ = p;
}

void ReachablePath::write(PagePoint p, const char* operator_name) {
  const PagePoint at = {std::clamp(p[0], -reach_, reach_), std::clamp(p[1], -reach_, reach_)};
  if (operator_name[0] == 'L' && at == written_) return;
  written_ = at;
  // The figure's coordinates: M⁻¹ (p - origin).
  const PageMapping& m = mapping_;
  const double dx = at[0] - m.x0;
  const double dy = at[1] - m.y0;
  const double det = m.a * m.d - m.b * m.c;
  out_.write((m.d * dx - m.b * dy) / det, (m.a * dy - m.c * dx) / det, operator_name);
}

ArcAsLines::ArcAsLines(const PageMapping& mapping, std::array<double, 2> centre, double radius,
                       double i_unit)
    : mapping_(mapping),
      centre_(centre),
      radius_(radius),
      reach_(kReachMm / i_unit),
      tolerance_(kLineToleranceMm / i_unit) {}

bool ArcAsLines::within_reach(double a1, double a2) const {
  return within_reach(a1, a2, 0);
}

void ArcAsLines::write(ReachablePath& path, double a1, double a2, bool joined) const {
  if (joined) {
    path.line_to(point_at(a1));
  } else {
    path.begin(point_at(a1));
  }
  write_piece(path, a1, a2, 0);
}

PagePoint ArcAsLines::point_at(double angle) const {
  return mapping_(centre_[0] + radius_ * std::cos(angle), centre_[1] + radius_ * std::sin(angle));
}

ArcAsLines::Piece ArcAsLines::piece_of(double a1, double a2) const {
  return {point_at((a1 + a2) / 2.), radius_ * mapping_.stretch() * std::abs(a2 - a1)};
}

bool ArcAsLines::within_reach(double a1, double a2, int depth) const {
  const Piece piece = piece_of(a1, a2);
  if (is_within(piece.middle, reach_ - piece.length / 2.)) return true;
  if (!is_within(piece.middle, reach_ + piece.length / 2.) || depth == kDeepestReachTest) {
    return false;
  }
  const double middle = (a1 + a2) / 2.;
  return within_reach(a1, middle, depth + 1) && within_reach(middle, a2, depth + 1);
}

/// Adds the lines from the point at `a1` to that at `a2`.
void ArcAsLines::write_piece(ReachablePath& path, double a1, double a2, int depth) const {
  const Piece piece = piece_of(a1, a2);
  const bool far_off = !is_within(piece.middle, reach_ / 2. + piece.length / 2.);
  // The sagitta of a piece over the angle Δ is R Δ² / 8.
  const bool fine = is_within(piece.middle, reach_ - piece.length / 2.) &&
                    piece.length * std::abs(a2 - a1) / 8. <= tolerance_;
  if (far_off || fine || depth == kDeepestHalving) {
    path.line_to(point_at(a2));
    return;
  }
  const double middle = (a1 + a2) / 2.;
  write_piece(path, a1, middle, depth + 1);
  write_piece(path, middle, a2, depth + 1);
}

}  // namespace quillo
