#pragma once

#include <vector>

#include "tracer/coincident_hits.hpp"
#include "tracer/ray_matrix.hpp"
#include "tracer/volume_stack.hpp"

namespace beamlay {

/// What a beam has gathered on its way, beyond its latest segment. A branch, a waiting beam and the
/// start of a cavity pass each keep a copy, from which the trace can go on later.
struct BeamPath {
  VolumeStack volumes;
  CoincidentHits hits;  ///< The surfaces at the end of the latest segment.
  double opl = 0.;      ///< Optical path from the beam start.
  PerPlane gouy1;       ///< Gouy phase up to the start of the latest segment, in radians.
  PerPlane gouy2;       ///< The same up to its end.
  /// The Gouy phase gathered before the latest cavity, at whose start those two began anew.
  PerPlane gouy0;
  /// The way from the start of each cavity that the beam is in, the outermost first.
  std::vector<RayMatrices> abcd;

  /// The Gouy phase from the beam start, through all cavities.
  double whole_gouy(Plane p) const { return gouy0[p] + gouy2[p]; }

  void restart_gouy() {
    gouy0 = {whole_gouy(Plane::tangential), whole_gouy(Plane::sagittal)};
    gouy1 = gouy2 = {};
  }

  void pass_through(const RayMatrices& element) {
    for (RayMatrices& way : abcd) way = {way.t.then(element.t), way.s.then(element.s)};
  }

  /// The memory that a copy takes.
  std::size_t bytes() const {
    return sizeof(BeamPath) + volumes.size() * sizeof(int) + hits.size() * sizeof(IsotopicSurface) +
           abcd.size() * sizeof(RayMatrices);
  }
};

}  // namespace beamlay
