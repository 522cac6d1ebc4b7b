#pragma once

#include <optional>
#include <string_view>

#include "beamlay/export.hpp"
#include "export/simulator_input.hpp"
#include "export/traced_beam.hpp"

namespace beamlay {

/// The Fortran program for `beam`, named after `name`, its file without the extension. None, after
/// an error, when it would be a wrong one.
std::optional<Lines> fresnix_program(const TracedBeam& beam, std::string_view name,
                                     const BlFxOptions& options);

}  // namespace beamlay
