// Lines of type p, which declare the parameters of component data.
#pragma once

#include "reader/data_line.hpp"
#include "reader/level.hpp"

namespace beamlay {

/// Whether any number or action string is bound under the level's prefix. For the outermost data,
/// which have no prefix, that counts as always so.
bool has_bound_names(const Level& level);

/// Binds each name of the line to its value, whose spelling decides on its type.
void bind_defaults(const DataLine& line, const Level& level);

/// Binds the values that the include line gives, by name or in the order of the names of `line`.
void bind_overrides(const DataLine& line, const Level& level);

}  // namespace beamlay
