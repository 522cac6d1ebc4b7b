// Layouts and stand-in simulators for the tests of both exports.
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "beamlay/beamlay.hpp"
#include "support/files_and_terminal.hpp"
#include "support/layout.hpp"
#include "support/start.hpp"

namespace support {

/// A plano-convex and cylindrical lens, seen through a passive screen.
inline constexpr std::string_view kLens = R"(b 0, 0, w=1, p=2, z=50 # Laser>
c n, 40, 0, 10 # Screen
d t, 100, 0, 10, rct=50 # L1
+ t, dx=5
c d, 300, 0, 10 # PD)";

inline constexpr std::string_view kMichelson = R"(b 0, 0, w=1
c [s(t)r]i(tr)s(t)r, 100, 0, 10, -45 # BS
c r, 100, 200, 10, 90 # MY
c r, 400, 0, 10 # MX
c d, 100, -50, 10, -90 # PD)";

/// The round-trip amplitude is sqrt(0.9 * 0.99), which makes a finesse of 54.4.
inline constexpr std::string_view kLinearCavity = R"(b 0, 0, w=0.4
c c(r)ts(t)r, 100, 0, 10, 180, r=0.9, dtu=0.25 # M1
c s(t)r, 600, 0, 10, rc=-1000, r=0.99 # M2
c d, 700, 0, 10 # PD)";

/// A right-angled triangle with legs of 300.
inline constexpr std::string_view kRing = R"(b 0, 0, w=0.4
c c(r)ts(t)r, 100, 0, 10, 225, r=0.9 # M1
c r, 400, 0, 10, -22.5, rc=-2000 # M2
c r, 100, 300, 10, 112.5 # M3
c d, 100, -100, 10, -90 # PD)";

inline constexpr std::string_view kGrating = R"(b 0, 0, w=1
c r-1, 100, 0, 20, ag=30, gf=600, r-1=0.8, r0=0.1 # G
c d, 0, 300, 10)";

/// Runs in millimetres. The only programs on the PATH are the stand-ins.
class ExportTest : public testing::Test {
 protected:
  void SetUp() override {
    start_without_drawing();
    std::filesystem::create_directory("bin");
    system_path_ = std::getenv("PATH");
    setenv("PATH", std::filesystem::absolute("bin").c_str(), 1);
  }

  /// Replaces the layout and traces its first beam.
  static void trace(std::string_view layout) {
    beamlay::bl_reset(2);
    read_layout(layout);
    beamlay::bl_trace();
  }

  /// Makes a program that prints `version` for -v. Otherwise it writes its arguments to the file
  /// "arguments", one to a line, and ends with the shell command `ending`.
  static void stand_in(const std::string& name, const std::string& ending = "exit 0",
                       const std::string& version = "") {
    write_file("bin/" + name, "#!/bin/sh\nif [ \"$1\" = -v ]; then echo '" + version +
                                  "'; exit; fi\nprintf '%s\\n' \"$@\" > arguments\n" + ending);
    std::filesystem::permissions("bin/" + name, std::filesystem::perms::owner_all);
  }

  CommandResult run_tool(const std::string& command) const {
    return run_command("PATH='" + system_path_ + "' " + command);
  }

 private:
  std::string system_path_;
};

}  // namespace support
