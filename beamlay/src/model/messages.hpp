#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tessra/message_front_end.hpp"

namespace beamlay {

/// The library's message filter, and the way to close down after a fatal message.
using Messages = tessra::MessageFrontEnd;

/// `n` as text of up to 32 characters by the integer code `fmt`. Without one it takes this
/// library's own stored code, at first "I", which `dfmt` replaces: what a caller stores in Tessra
/// does not reach our messages and files.
std::string i2c(int n, std::optional<std::string_view> fmt = {},
                std::optional<std::string_view> dfmt = {});

}  // namespace beamlay
