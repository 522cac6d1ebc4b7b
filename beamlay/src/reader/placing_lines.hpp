// The lines that place other lines: origins and includes.
#pragma once

#include <string_view>

#include "reader/data_line.hpp"
#include "reader/level.hpp"

namespace beamlay {

/// Moves the origin as a line of type o says.
void read_origin_line(const DataLine& line, Level& level);

/// What a line of type i or I asks for.
struct IncludeLine {
  std::string_view name;                     ///< Of a file or a bound character array.
  const tessra::CharArray* array = nullptr;  ///< The array, if one is bound to that name.
  Inclusion inclusion;
};

IncludeLine read_include_line(const DataLine& line, const Level& level);

}  // namespace beamlay
