// The document's file: its name and its format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/state.hpp"

namespace quillo {

/// The line by which a reader recognises `format`.
std::string_view first_line(Format format);

/// Takes the output name from `fileout`, as InitOptions describes it.
void choose_output_name(Document& document, std::optional<std::string_view> fileout);

/// Opens the next document's file for the line writer.
void open_output(Document& document, LineWriter& out);

/// Moves what has been written of an EPS document into a ".ps" file, and goes on there.
void convert_to_postscript(State& state);

}  // namespace quillo
