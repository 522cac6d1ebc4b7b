#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/simulator_input.hpp"
#include "export/traced_beam.hpp"

namespace beamlay {

/// The number format of a FINESSE file.
inline constexpr std::string_view kFinesseFormat = "E0*10";

std::string finesse_number(double x);

/// The laser, spaces, parts and cavities of `beam`. None, after an error, when it meets a grating.
std::optional<Lines> finesse_layout(const TracedBeam& beam);

}  // namespace beamlay
