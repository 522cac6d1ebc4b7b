// The colour table. Colours everywhere are indices into it. It starts with
//
//   0 background   1 black     2 red          3 green    4 blue          5 yellow
//   6 magenta      7 cyan      8 orange       9 violet  10 light green  11 brown
//  12 turquoise   13 grey     14 light grey  15 white
#pragma once

#include <array>
#include <functional>
#include <optional>

namespace quillo {

/// The most colours, and the most dash patterns: the longest array that PostScript allows.
inline constexpr int kLargestTableSize = 65535;

/// Red, green and blue, each from 0 to 1.
using Rgb = std::array<double, 3>;

/// Options of set_color().
struct ColorOptions {
  /// The colour to define. Default: define nothing.
  std::optional<Rgb> rgb{};
  /// Its index, below 65535. Default, also for a negative index with `rgb`: the first free one.
  std::optional<int> ci{};
  /// True selects the colour for drawing; false, without `rgb`, frees entry `ci`. Default: neither.
  std::optional<bool> sel{};
};

/// Defines, checks, selects or frees a colour. Returns its index; 0 after an error, and -1 when
/// neither `rgb` nor `ci` is given.
int set_color(const ColorOptions& options = {});

/// Sets `rgb` to colour `ci`, or to zeros after an error.
void get_color(Rgb& rgb, int ci);

/// Has `written` called after each colour definition that goes into a page from now on; an empty
/// function ends that. A caller that gathers the page into PostScript procedures counts the
/// definitions with it, since an interpreter holds the whole of a procedure on its stack.
void on_color_definition(std::function<void()> written);

}  // namespace quillo
