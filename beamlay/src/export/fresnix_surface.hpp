// The statements that let a field meet a surface.
#pragma once

#include <string>

#include "beamlay/export.hpp"
#include "export/fresnix_text.hpp"
#include "export/traced_beam.hpp"

namespace beamlay {

struct SurfaceHit {
  int incoming;  ///< The segment that ends on the surface.
  int outgoing;  ///< The segment that it becomes, or adds to.
  Action action;
};

/// What comments call the surface on which segment `m` ends.
std::string sflab(const TracedBeam& beam, int m);

/// Sets up the surface and transmits `field` through it, or for any action but t reflects it.
void rt_surf(FresnixText& text, const TracedBeam& beam, const BlFxOptions& options,
             const std::string& field, const SurfaceHit& hit);

}  // namespace beamlay
