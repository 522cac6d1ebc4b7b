// The dictionary QUdict of short procedures, from which all pages are built.
#pragma once

#include "document/line_writer.hpp"

namespace quillo {

/// Defines the dictionary and leaves it open, with arrays for that many colours and dash patterns.
void write_dictionary(LineWriter& out, int ct_size, int pt_size);

}  // namespace quillo
