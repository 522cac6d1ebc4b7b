/*
 * Keeps the colour table and writes each definition to the PostScript array CT as well, while
 * freeing an entry changes the table alone. Requests go through `set_color`, which defines, frees
 * or checks an entry and can then select it. Automatic indices come from `FreeColorSearch`, which
 * relies on being told of each entry freed here.
 */
#include "document/color_table.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "document/mirrored_table.hpp"
#include "document/state.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/number_text.hpp"

namespace quillo {
namespace {

// The position is the colour index. The mesh plot takes 1 for black and 14 for light grey, so a
// new order would change its drawings.
constexpr std::array<Rgb, kDefaultColorCount> kPredefinedColors = {{
    {1., 1., 1.},     // background
    {0., 0., 0.},     // black
    {1., 0., 0.},     // red
    {0., 1., 0.},     // green
    {0., 0., 1.},     // blue
    {1., 1., 0.},     // yellow
    {1., 0., 1.},     // magenta
    {0., 1., 1.},     // cyan
    {1., 0.6, 0.},    // orange
    {0.6, 0.1, 0.8},  // violet
    {0.6, 1., 0.1},   // light green
    {0.6, 0.3, 0.2},  // brown
    {0.5, 1., 0.8},   // turquoise
    {0.5, 0.5, 0.5},  // grey
    {0.8, 0.8, 0.8},  // light grey
    {1., 1., 1.},     // white
}};

/// A component may lie this far outside 0 to 1 without a warning.
constexpr double kRgbTolerance = 1e-6;

Rgb check_rgb(Rgb rgb, const Messages& messages) {
  const auto is_legal = [](double c) { return c >= -kRgbTolerance && c <= 1. + kRgbTolerance; };
  if (!std::ranges::all_of(rgb, is_legal)) {
    messages.warning("Illegal rgb value (< 0. or > 1.)!  Forced to 0. <= rgb <= 1.");
  }
  // A NaN fails `c > 0.` and becomes 0, after the warning; 1.0000005 becomes 1 without one.
  for (double& c : rgb) c = c > 0. ? std::min(c, 1.) : 0.;
  return rgb;
}

int define_color(State& state, const Rgb& given, std::optional<int> wanted) {
  // An empty optional compares below 0, so a missing index and a negative one both ask for the
  // lowest free entry. That may be one past the end, so room is made before the entry is written.
  const int ci = wanted >= 0 ? *wanted : state.free_colors.lowest_free(state.ct);
  make_room(state.ct, ci, kColorTableTexts, state.out, state.messages);
  const Rgb rgb = check_rgb(given, state.messages);
  state.ct(ci) = rgb;
  const auto component = [&](int i) { return tessra::r2c(rgb[i], "F*3"); };
  state.out.write("CT", ci, "[", component(0), component(1), component(2), "] put");
  if (state.color_written && state.document.page > 0) state.color_written();
  return ci;
}

/// `ci`, or 0 after an error.
int check_or_free_color(State& state, int ci, bool free) {
  ColorTable& ct = state.ct;
  if (!ct.contains(ci)) {
    state.messages.error("Color index " + i2c(ci) +
                         " outside current range of color table!  Set to 0 .");
    return 0;
  }
  if (free) {
    ct(ci).reset();
    state.free_colors.freed(ci);
  } else if (!ct(ci)) {
    state.messages.error("Color for index " + i2c(ci) + " undefined!");
    return 0;
  }
  return ci;
}

}  // namespace

ColorTable default_colors() {
  ColorTable ct(0, kDefaultColorCount - 1);
  std::ranges::copy(kPredefinedColors, ct.begin());
  return ct;
}

// The index found is not reserved: a second call returns it again unless it has been defined in
// between. With 0 to 15 defined, freeing 5 and 3 yields 3, then 5, then 16.
int FreeColorSearch::lowest_free(const ColorTable& ct) {
  // An entry freed and then defined again by its index is no longer free.
  while (!freed_.empty() && ct(freed_.top())) freed_.pop();
  if (!freed_.empty()) return freed_.top();
  while (checked_ < ct.size() && ct(checked_)) ++checked_;
  return checked_;
}

void FreeColorSearch::freed(int ci) {
  // Entries from `checked_` on are still to be looked at.
  if (ci < checked_) freed_.push(ci);
}

int set_color(State& state, const ColorOptions& options) {
  const tessra::CallScope scope("PS_COLOR");
  if (!options.rgb && !options.ci) return -1;
  // With `rgb` given, `ci` names the entry to define, and a false `sel` frees nothing. Without it,
  // only an explicit false frees; an unset `sel` just checks the entry.
  const int ci = options.rgb ? define_color(state, *options.rgb, options.ci)
                             : check_or_free_color(state, *options.ci, options.sel == false);
  if (options.sel == true) {
    if (state.document.init) state.out.write(ci, "SC");
    init_on_demand(state);
  }
  return ci;
}

int set_color(const ColorOptions& options) {
  return set_color(plot_state(), options);
}

void get_color(Rgb& rgb, int ci) {
  const State& state = plot_state();
  const tessra::CallScope scope("PS_COLOR");
  // After an error the caller is left with 0, 0, 0, which equals black.
  rgb = {};
  if (!state.ct.contains(ci)) {
    state.messages.error("Illegal color index " + i2c(ci) + " !");
  } else if (!state.ct(ci)) {
    state.messages.error("Color of index " + i2c(ci) + " not set!");
  } else {
    rgb = *state.ct(ci);
  }
}

void on_color_definition(std::function<void()> written) {
  plot_state().color_written = std::move(written);
}

}  // namespace quillo
