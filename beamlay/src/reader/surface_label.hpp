#pragma once

#include <string>
#include <string_view>

#include "model/surface.hpp"
#include "reader/locator.hpp"

namespace beamlay {

/// Takes the name, the flag for the write table and the label position from `text`, as in
/// "# M1>@lc". True when ">>" asks for the flag on the component's further surfaces too.
bool set_label(Surface& surface, std::string_view text, const Locator& where);

/// The name of `primary` behind another marker.
std::string label_after(const Surface& primary, char marker);

}  // namespace beamlay
