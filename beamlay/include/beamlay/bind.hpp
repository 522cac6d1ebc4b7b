// Names for component data to refer to. A key has up to 32 characters and keeps its case; each kind
// of value has keys of its own. Binding a key again replaces its value. Bindings may be made before
// bl_init() and last until bl_exit().
#pragma once

#include <string_view>

#include "tessra/char_array.hpp"

namespace beamlay {

using tessra::CharArray;

/// Binds an integer for integer expressions.
void bl_bind(std::string_view key, int value);

/// Binds a real for real expressions.
void bl_bind(std::string_view key, double value);

/// Binds an action string of up to 64 characters, which the data name as "@key".
void bl_bind(std::string_view key, std::string_view value);

/// Binds component data for include lines. The declared length of its lines must be 128. The array
/// is not copied: keep it alive for as long as data may include it.
void bl_bind(std::string_view key, const CharArray& value);
void bl_bind(std::string_view key, const CharArray&& value) = delete;

}  // namespace beamlay
