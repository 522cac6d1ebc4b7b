/*
 * Builds each colour channel from clamped straight ramps over the positions 0 to 255 and samples
 * them at evenly spread positions.
 */
#include "charts/palettes.hpp"

#include <algorithm>
#include <cmath>

#include "tessra/points.hpp"

namespace quillo {
namespace {

/// A palette's colours stand at the whole positions c from 0 to this.
constexpr double kLastPosition = 255.;

// Goes from dark blue (0, 0, 0.5) at 0 through green (0.5, 0.95, 0.5) at 128 to dark red at 255.
Rgb blue_to_red(double c) {
  return {std::clamp(c <= 192. ? c / 64. - 1.5 : 3.3 - c / 90., 0., 1.),
          std::clamp(c <= 128. ? c / 64. - 0.5 : 3.5 - c / 64., 0., 0.95),
          std::clamp(c <= 64. ? c / 64. + 0.5 : 2.5 - c / 64., 0., 1.)};
}

Rgb black_to_yellow(double c) {
  return {std::clamp(c <= 64. ? c / 128. : c / 320. + 0.3, 0., 1.),
          std::clamp((c - 128.) / 128., 0., 1.),
          std::clamp(c <= 64. ? c / 64. : 2. - c / 64., 0., 0.8)};
}

}  // namespace

std::vector<Rgb> palette_colors(Palette palette, int count) {
  const auto color_at = palette == Palette::blue_to_red ? blue_to_red : black_to_yellow;
  std::vector<Rgb> colors;
  for (const double position : tessra::vector(count, 0., {.end = kLastPosition})) {
    // Of three colours the middle one falls on 127.5 and is taken at 128.
    colors.push_back(color_at(std::round(position)));
  }
  return colors;
}

}  // namespace quillo
