#include <string>

#include "platform/platform.hpp"
#include "tessra/programs.hpp"
#include "tessra/units.hpp"

namespace tessra {
namespace {

/// Prints `label`, then one blank-separated field of all that `command` prints.
void print_field(std::string_view label, const std::string& command, int field) {
  write_text(stdout_, label);  // By ourselves: a shell would interpret it.
  run_program(
      {"/bin/sh", "-c", command + R"(| tr -s "\012" " " | cut -d" " -f)" + std::to_string(field)});
}

}  // namespace

void mem_usage(std::string_view label) {
  constexpr int kFieldOfTop = 68;
  constexpr int kFieldOfPs = 19;
  const std::string pid = std::to_string(platform::process_id());
  print_field(label, "top -b -n 1 -p " + pid, kFieldOfTop);
  print_field(label, "ps v " + pid, kFieldOfPs);
}

}  // namespace tessra
