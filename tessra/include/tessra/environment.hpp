// What the process was started with. Values come without trailing blanks and are never cut.
#pragma once

#include <string>
#include <string_view>

namespace tessra {

/// The environment variable `name`, or `def` when it is unset or blank.
std::string env(std::string_view name, std::string_view def = {});

/// Command-line argument `n`, or `def` when it is missing or blank. Argument 0 is the name under
/// which the program was started.
std::string arg(int n, std::string_view def = {});

/// The name under which the program was started, without its folder and without ".exe".
std::string program_name();

}  // namespace tessra
