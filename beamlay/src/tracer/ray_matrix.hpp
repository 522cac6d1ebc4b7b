#pragma once

#include "beamlay/per_plane.hpp"

namespace beamlay {

/// The ray-transfer matrix [A B; C D] that acts on (offset, angle).
struct RayMatrix {
  double A = 1.;
  double B = 0.;
  double C = 0.;
  double D = 1.;

  /// This element followed by `next`.
  RayMatrix then(const RayMatrix& next) const {
    return {next.A * A + next.B * C, next.A * B + next.B * D,  //
            next.C * A + next.D * C, next.C * B + next.D * D};
  }
};

using RayMatrices = PerPlaneOf<RayMatrix>;

}  // namespace beamlay
