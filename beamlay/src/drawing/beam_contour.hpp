// The two edges of a beam at a multiple of its tangential radius.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "drawing/beam_piece.hpp"

namespace beamlay {

/// Where an edge meets a surface.
struct EdgeEnd {
  SurfacePoint hit;
  double z = 0.;  ///< Distance from the waist, along the axis.
};

/// Where the edge at `b` radii to the left of the axis meets `surface`. The axis meets it at `hit`
/// in the direction `ang`, with the parameters `beam`. None when the edge misses the surface.
std::optional<EdgeEnd> edge_end(const Surface& surface, SurfacePoint hit, double ang,
                                const BeamPlane& beam, double b);

/// Points of that edge of `piece` between the distances `z1` and `z2` from the waist. They lie
/// close together near the waist, where the edge is curved, and end where it has become straight.
std::vector<Point> edge_points(const BeamPiece& piece, double b, double z1, double z2);

}  // namespace beamlay
