// Tracing an initial beam through the layout. docs/tracing.md explains what happens on the way.
#pragma once

#include <string_view>

#include "beamlay/input.hpp"

namespace beamlay {

struct BlTraceOptions {
  /// The initial beam, counted from 1 in the order of the component data.
  int ib = 1;
  /// Where the write table goes: a file, or "*" for standard output. Default: nowhere. The file
  /// stays open, and the table of the next trace with the same name follows this one.
  std::string_view file{};
  /// Is blanked and then receives the rows of the write table. Default: none.
  CharArray* data = nullptr;
  /// Labels such as "# M1", separated by commas. The last hit on each of these surfaces is saved,
  /// or with "# M1@2" the second, so that bl_input() can start a new beam from it. Default: none.
  std::string_view surfs{};
};

/// Follows an initial beam and all its branches, prints and writes the ray-segment tables, and
/// evaluates the cavities and interferences on the way. The action strings go on where the previous
/// trace left them; bl_reset() rewinds them.
void bl_trace(const BlTraceOptions& options = {});

}  // namespace beamlay
