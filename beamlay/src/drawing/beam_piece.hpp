#pragma once

#include <optional>

#include "model/gaussian_beam.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "model/trace_records.hpp"

namespace beamlay {

/// Where a beam meets a surface.
struct BeamEnd {
  int isf = 0;       ///< The surface.
  Point point;       ///< In the layout.
  SurfacePoint hit;  ///< From the apex of the surface.
};

/// A straight stretch of a beam as it is drawn: one ray segment, or several that continue it.
struct BeamPiece {
  int number = 0;  ///< Its last ray segment.
  BeamEnd start;
  BeamEnd end;
  double ang = 0.;    ///< Direction in radians.
  double power = 0.;  ///< In watts.
  BeamPlane beam;     ///< The tangential plane at the start.
  double z1s = 0.;    ///< Distance of the start from the sagittal waist.

  double length() const { return distance(start.point, end.point); }
  /// The point `along` the axis from the start and `aside` to the left of it.
  Point at(double along, double aside = 0.) const {
    const double c = std::cos(ang);
    const double s = std::sin(ang);
    return {start.point.x + along * c - aside * s, start.point.y + along * s + aside * c};
  }
};

/// The piece of ray segment `k`.
BeamPiece beam_piece(int k, const TraceRecords& records, const Model& model,
                     const Settings& settings);

/// Whether `next` is the same beam as `piece`, gone straight on.
bool continues(const BeamPiece& next, const BeamPiece& piece);

}  // namespace beamlay
