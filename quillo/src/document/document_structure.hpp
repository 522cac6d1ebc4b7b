// The parts of a document around the pages' content: header, prolog, page starts and trailer.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "document/state.hpp"

namespace quillo {

/// Writes everything that comes before the first page, with the caller's `extra_prolog` lines.
void write_front_matter(State& state, std::string_view title,
                        std::span<const std::string> extra_prolog);

/// Starts page `document.page` up to its background; `bbclip` clips it to the bounding box.
void write_page_start(State& state, bool bbclip);

void write_page_end(LineWriter& out);

void write_trailer(LineWriter& out, int page_count);

}  // namespace quillo
