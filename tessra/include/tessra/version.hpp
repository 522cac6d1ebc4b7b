#pragma once

#include <string_view>

namespace tessra {

/// The library's version. `compare_padded(version, minimum) < 0` means that it is too old.
inline constexpr std::string_view version = "0.42f";

}  // namespace tessra
