// Checks that the 3-D frames, the meshes and the contour plots share.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillo {

struct State;

/// Whether the array `name`, of `size` elements, holds an `nx` by `ny` grid; reports an error if
/// not. A count below 1 asks for as much as a count of 1.
[[nodiscard]] bool check_holds_grid(const State& state, std::string_view name, std::size_t size,
                                    int nx, int ny = 1);

/// The error for a grid that has no points.
void report_empty_grid(const State& state, int nx, int ny);

/// Ends the process, after closing the document, unless `cut` is a fraction from 0 to below 1.
void require_cut_fraction(const State& state, double cut);

}  // namespace quillo
