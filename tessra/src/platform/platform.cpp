/*
 * Asks the system for the command line, process id and local time of this process.
 */
#include "platform/platform.hpp"

#include <unistd.h>

#include <fstream>

namespace tessra::platform {

std::vector<std::string> command_line() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> arguments;
  for (std::string argument; std::getline(file, argument, '\0');) arguments.push_back(argument);
  return arguments;
}

long process_id() {
  return getpid();
}

std::tm local_time() {
  // localtime_r need not look at TZ by itself, so tzset reads it first.
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm time{};
  localtime_r(&now, &time);
  return time;
}

}  // namespace tessra::platform
