// The built-in colour scales of filled contour plots.
#pragma once

#include <vector>

#include "quillo/colors.hpp"

namespace quillo {

enum class Palette { blue_to_red = 1, black_to_yellow = 2 };

/// `count` colours spread evenly over the whole palette. Fewer than one is fatal.
std::vector<Rgb> palette_colors(Palette palette, int count);

}  // namespace quillo
