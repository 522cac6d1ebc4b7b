// Reading component data, the language that docs/component-data.md describes. Each read adds to the
// layout, and draws the outlines of its components into the frames that exist by then.
#pragma once

#include <initializer_list>
#include <string_view>

#include "tessra/char_array.hpp"

namespace beamlay {

using tessra::CharArray;

/// Options of bl_input().
struct BlInputOptions {
  int* nb = nullptr;  ///< Receives the number of initial beams after the call.
  /// Labels under which bl_trace() has saved ray segments, separated by commas. After the read each
  /// becomes a new initial beam, placed relative to the origin at which the data ended. Has no
  /// effect when a file is read. Default: none.
  std::string_view rsl{};
  int frm = 0;              ///< The only frame that gets component outlines. Default, 0: all.
  std::string_view name{};  ///< What messages call a character array. Default: no name.
};

/// Reads the file `file`; a missing one is an error, and is skipped. "*" is standard input. A
/// number stands for that command-line argument, and a blank text for argument 1 or else the
/// program's name with ".bld"; when such a file is missing, another name is asked for at the
/// keyboard.
void bl_input(std::string_view file, const BlInputOptions& options = {});

/// Reads the lines of `ca`.
void bl_input(const CharArray& ca, const BlInputOptions& options = {});

/// Reads a braced list of lines, even of one or two: `bl_input({"b 0, 0, 1", "c r, 100, 0, 10"})`.
void bl_input(std::initializer_list<std::string_view> ca, const BlInputOptions& options = {});

/// Reads no data, so that the segments of `rsl` restart exactly where they ended.
void bl_input(const BlInputOptions& options = {});

}  // namespace beamlay
