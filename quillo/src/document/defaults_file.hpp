// The defaults file: name-list groups called "defaults" that change the start-up settings.
#pragma once

#include <string>
#include <string_view>

#include "document/state.hpp"

namespace quillo {

/// The two keys that are names. They hold for one call of `ps_init`, over all the files that it
/// reads, and `ps_init` applies the paper format.
struct DefaultsNames {
  std::string pform;  ///< Paper format; blank: none.
  std::string fn;     ///< Short name of the current font; when not blank it wins over `fi`.
};

/// Reads the defaults file `file`, "*" for standard input, and stores the values in `state`.
/// A group's `punit` takes effect when the group ends, through `change_length_unit`. A group that
/// cannot be read is fatal, as is a unit that fails `is_usable_unit`. `ps_init` checks the page
/// size, the bounding box, the font index and the size of the frame table afterwards.
void get_defs(State& state, std::string_view file, DefaultsNames& names);

}  // namespace quillo
