#include "primitives/wide_sums.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillo {
namespace {

/// a + b = s + e exactly.
Wide two_sum(double a, double b) {
  const double s = a + b;
  const double v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

/// a b = p + e exactly.
Wide two_product(double a, double b) {
  const double p = a * b;
  return {p, std::fma(a, b, -p)};
}

Wide normalised(double hi, double lo) {
  const double s = hi + lo;
  return {s, lo - (s - hi)};
}

/// a / b, the remainder a - q b taken exactly once.
Wide quotient(double a, Wide b) {
  const double q = a / b.hi;
  const Wide back = Wide(b.hi, b.lo) * q;
  const Wide rest = two_sum(a, -back.hi);
  return normalised(q, (rest.hi + rest.lo - back.lo) / b.hi);
}

/// √a by one Newton step from the double's root: s + (a - s²) / 2s.
Wide root(Wide a) {
  const double s = std::sqrt(a.hi);
  const Wide square = two_product(s, s);
  return normalised(s, ((a.hi - square.hi) - square.lo + a.lo) / (2. * s));
}

}  // namespace

Wide operator+(Wide a, Wide b) {
  const Wide s = two_sum(a.hi, b.hi);
  return normalised(s.hi, s.lo + a.lo + b.lo);
}

Wide operator*(Wide a, double b) {
  const Wide p = two_product(a.hi, b);
  return normalised(p.hi, p.lo + a.lo * b);
}

std::array<Wide, 2> unit_vector(double x, double y) {
  // Scaled first, so that the squares neither overflow nor vanish.
  const double scale = std::max(std::abs(x), std::abs(y));
  const double sx = x / scale, sy = y / scale;
  const Wide length = root(two_product(sx, sx) + two_product(sy, sy));
  return {quotient(sx, length), quotient(sy, length)};
}

std::array<double, 2> precise_point(const PageMapping& m, Wide x, Wide y) {
  const Wide px = Wide(m.x0) + x * m.a + y * m.b;
  const Wide py = Wide(m.y0) + x * m.c + y * m.d;
  return {px.hi + px.lo, py.hi + py.lo};
}

std::array<double, 2> nearest_on_line(const PageMapping& m, std::array<double, 2> from,
                                      std::array<double, 2> to) {
  // Measured from the end that lies nearer the page, where the foot is a small part of the way.
  std::array start = precise_point(m, from[0], from[1]);
  const std::array end = precise_point(m, to[0], to[1]);
  if (std::hypot(end[0], end[1]) < std::hypot(start[0], start[1])) {
    std::swap(from, to);
    start = end;
  }
  const double dx = to[0] - from[0], dy = to[1] - from[1];
  const double px = m.a * dx + m.b * dy, py = m.c * dx + m.d * dy;
  const double length2 = px * px + py * py;
  if (!(length2 > 0.) || !std::isfinite(length2)) return start;
  // The foot of the page's corner on the line, s = -(start · step) / |step|², within the line.
  const double s = std::clamp(-(start[0] * px + start[1] * py) / length2, 0., 1.);
  return precise_point(m, Wide(from[0]) + Wide(dx) * s, Wide(from[1]) + Wide(dy) * s);
}

}  // namespace quillo
