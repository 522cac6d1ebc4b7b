// One pass over a parsed text: its elements as PostScript.
#pragma once

#include <string_view>

#include "document/state.hpp"
#include "text/markup.hpp"

namespace quillo {

/// How far a superscript's baseline is raised, in font sizes of the text around it.
inline constexpr double kSuperscriptShift = 0.5;

/// What a measuring pass finds out without drawing.
enum class Measure {
  width,    ///< The current point moves to the end of the text.
  outline,  ///< The variables xl, xr, yb and yt of the document take the box of the glyphs.
};

/// Measures the text from the current point on. Font and colour stay as they are.
void measure_text(State& state, const Markup& markup, Measure measure);

/// Draws the text from the current point on, with the operator `sop` after each string.
void draw_text(State& state, const Markup& markup, std::string_view sop);

/// Whether the text somewhere returns to y = 0, and so must start on that line.
bool returns_to_baseline(const Markup& markup);

}  // namespace quillo
