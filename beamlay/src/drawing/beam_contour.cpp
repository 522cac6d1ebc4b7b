#include "drawing/beam_contour.hpp"

#include "model/intersection.hpp"

namespace beamlay {
namespace {

/// Distances from the waist, in Rayleigh ranges, at which an edge gets a point on either side.
constexpr std::array ztab = {0., 0.09, 0.18, 0.28, 0.38, 0.5, 0.63, 0.8, 1., 1.4, 2., 5.};

/// The search for an edge's end stops when its slope changes by less than this.
constexpr double kSlopeTolerance = 0.01;
constexpr int kMostIterations = 50;

}  // namespace

std::optional<EdgeEnd> edge_end(const Surface& surface, SurfacePoint hit, double ang,
                                const BeamPlane& beam, double b) {
  // Newton's method on the edge r = b w(z), whose slope against the axis is f = z g / r.
  const double g = squared(b * beam.w0 / beam.z0);
  const double sa = std::sin(ang - surface.ag);
  const double ca = std::cos(ang - surface.ag);
  const double ta = sa / ca;
  double dz = 0.;
  double r = b * beam.w;
  double f = beam.z * g / r;
  for (int iteration = 0; iteration < kMostIterations; ++iteration) {
    const double d = 1 - ta * f;
    if (d < kNearlyZero) break;
    const std::optional<SurfacePoint> end =
        insect({hit.u - r * sa + dz * ca, hit.v + r * ca + dz * sa}, (ta + f) / d, surface.c.t);
    if (!end) break;

    dz = (end->v - hit.v) * sa + (end->u - hit.u) * ca;
    const BeamPlane there = propagated(beam, dz);
    r = b * there.w;
    const double slope = there.z * g / r;
    if (std::abs(slope - f) < kSlopeTolerance) return EdgeEnd{*end, there.z};
    f = slope;
  }
  return std::nullopt;
}

std::vector<Point> edge_points(const BeamPiece& piece, double b, double z1, double z2) {
  const int last = static_cast<int>(ztab.size()) - 1;
  std::vector<Point> points;
  for (int m = -last; m <= last; ++m) {
    const double z = std::copysign(ztab[std::abs(m)], m) * piece.beam.z0;
    const double along = z - piece.beam.z;
    if (z1 < z && z <= z2) points.push_back(piece.at(along, b * propagated(piece.beam, along).w));
  }
  return points;
}

}  // namespace beamlay
