// Handing a traced beam to the simulators FINESSE and Fresnix; see docs/export.md. An export
// leaves the trace as it is. One that cannot be made reports an error and writes no file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "tessra/char_array.hpp"

namespace beamlay {

/// Options of bl_finesse().
struct BlFinesseOptions {
  int ib = 1;                ///< The initial beam.
  std::optional<int> frs{};  ///< First ray segment. Default: the first of that beam's latest trace.
  std::optional<int> lrs{};  ///< Last ray segment. Default: the last of that trace.
  /// The file's name, with or without ".kat". Default: `psout` of bl_init(), "_" and `ib`.
  std::string_view katfile{};
  std::string_view options{};  ///< Arguments for `kat`, separated by blanks. Default: none.
};

/// Writes a FINESSE input file, in metres, that ends with the lines of the file `cmds` up to a line
/// "EOD"; a blank name means no commands. When there are commands and FINESSE will use the layout's
/// wavelength, runs `kat` on it. Leaves "E0*10" as the stored code of tessra::r2c().
void bl_finesse(std::string_view cmds, const BlFinesseOptions& options = {});

/// The same with the lines of `cmds` that are not blank as the commands.
void bl_finesse(const tessra::CharArray& cmds, const BlFinesseOptions& options = {});

/// The same with a braced list, even of one or two lines: `bl_finesse({"pd d n1", "noxaxis"})`.
void bl_finesse(std::initializer_list<std::string_view> cmds, const BlFinesseOptions& options = {});

/// Options of bl_fx().
struct BlFxOptions {
  int nx = 8;  ///< The grid has 2^nx points in each direction.
  /// Size of the grid in length units. Default: 10 times the largest radius of the exported beam.
  std::optional<double> sg{};
  std::string_view type = "h00";  ///< The start mode: the letter of its family and two digits.
  int ib = 1;                     ///< The initial beam.
  std::optional<int> frs{};  ///< First ray segment. Default: the first of that beam's latest trace.
  std::optional<int> lrs{};  ///< Last ray segment. Default: the last of that trace.
  int plot = 1;  ///< Below 1 the plot statements are comments; from 2 `fxcr` runs the program.
  /// The largest tilt of a surface that is written, in the angle unit; a larger one is taken for a
  /// fold of the path and written as 0. Default: 0.01 rad.
  std::optional<double> tmax{};
  /// The file's name, with or without ".f90". Default: this program's name, "_", `ib` and "_fx".
  std::string_view file{};
  int phase = 1;  ///< 1: reflections and transmissions get their phases; otherwise 0.
};

/// Writes a Fortran program for Fresnix, in the layout's length unit. Makes `ib` the beam that
/// bl_beam() draws, and leaves "S*6" as the stored code of tessra::r2c().
void bl_fx(const BlFxOptions& options = {});

}  // namespace beamlay
