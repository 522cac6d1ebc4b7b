#pragma once

#include <optional>

#include "beamlay/export.hpp"
#include "export/fresnix_text.hpp"
#include "export/traced_beam.hpp"

namespace beamlay {

/// The statements that carry the start field `psi(1)` along the beam.
struct FresnixBody {
  FresnixText text;
  int regular_fields = 1;    ///< Size of `psi`: one field for each branch.
  int auxiliary_fields = 0;  ///< Size of `psi_x`, the copies for interferences and cavities.
};

/// The passes of the loop over a cavity: twice its finesse, or 0 when that cannot be counted.
int round_trips(const CavityData& cavity);

/// None, after an error, when the segments do not make a whole program.
std::optional<FresnixBody> fresnix_body(const TracedBeam& beam, const BlFxOptions& options);

}  // namespace beamlay
