// What the standard library cannot tell about the running process.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace tessra::platform {

/// The program's name and its arguments; empty when the system does not give them.
std::vector<std::string> command_line();

long process_id();

/// The present date and time in the local zone.
std::tm local_time();

}  // namespace tessra::platform
