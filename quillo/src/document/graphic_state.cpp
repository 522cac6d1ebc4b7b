/*
 * Carries out `ps_set` by writing PostScript operators and, for the font and line width, keeping
 * the library's own pen in step with them. Lengths reach the document multiplied by `gsf()`, while
 * the pen holds them unscaled. An option that fails its check is reported and left out, and the
 * remaining ones still take effect. `GraphicScope` covers temporary changes by pairing the
 * document's save and restore with those of the pen.
 */
#include "document/graphic_state.hpp"

#include <algorithm>
#include <cmath>

#include "document/state.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

/// Keeps the miter limit finite for an angle of 0.
constexpr double kSmallestMiterSine = 1e-6;

/// Whether `length` is given and can be written; reports one that cannot.
bool is_usable(const State& state, std::optional<double> length) {
  return length && state.messages.check_writable({*length * state.gsf()});
}

void remember_or_recall_font(GraphicState& graphics, std::string_view sr) {
  const std::string request = tessra::c2l(sr.substr(0, 1));
  if (request == "s") graphics.remembered = graphics.pen.font;
  if (request == "r" && graphics.remembered) {
    graphics.pen.font = *graphics.remembered;
    graphics.remembered.reset();
  }
}

// A font below `kSymbolFont` is re-encoded once per document, before its first use;
// `open_document` clears these marks. A bad index changes neither the document nor the pen.
void select_font(State& state, Font font) {
  if (!check_font_index(font.cfi, state.messages)) return;
  if (font.cfi < kSymbolFont && !state.graphics.reenc[font.cfi]) {
    state.out.write(font.cfi, "RE");
    state.graphics.reenc[font.cfi] = true;
  }
  state.graphics.pen.font = font;
  // A size that is written as 0 would stop the interpreter at the next text.
  state.out.write(font.cfi, std::max(font.cfs * state.gsf(), state.out.resolution()), "SF");
}

void set_font(State& state, const SetOptions& options) {
  const Font current = state.graphics.pen.font;
  // A name wins over an index, and 0 stands for no font given. A given font is written even if it
  // is the current one, but a size alone only when it differs.
  const int fi = options.fn ? font_by_name(*options.fn) : options.fi.value_or(0);
  const double fs = is_usable(state, options.fs) && *options.fs > 0. ? *options.fs : current.cfs;
  if (fi > 0 || fs != current.cfs) select_font(state, {fi > 0 ? fi : current.cfi, fs});
}

void set_line_style(State& state, const SetOptions& options) {
  LineWriter& out = state.out;
  if (is_usable(state, options.lw)) {
    state.graphics.pen.clw = *options.lw;
    out.write(*options.lw * state.gsf(), "LW");
  }
  if (options.lcap) out.write(*options.lcap, "LC");
  if (options.ljoin) out.write(*options.ljoin, "LJ");
  // An angle of pi / 3 gives 1 / sin(pi / 6) = 2, and an angle of 0 gives 1e6.
  if (options.ma && state.messages.check_writable({options.ma})) {
    // miter length / line width = 1 / sin(angle / 2)
    out.write(1. / std::max(kSmallestMiterSine, std::abs(std::sin(*options.ma / 2.))), "ML");
  }
  if (options.lp && check_pattern(state.pt, *options.lp, state.messages)) {
    out.write(*options.lp, "LP");
  }
}

}  // namespace

GraphicScope::GraphicScope(State& state) : state_(state), pen_(state.graphics.pen) {
  state_.out.write("GS");
}

// The pen itself is put back just after this body, when the member `pen_` is destroyed.
GraphicScope::~GraphicScope() {
  state_.out.write("GR");
}

void ps_set(State& state, const SetOptions& options) {
  const tessra::CallScope scope("PS_SET");
  init_on_demand(state, options.prt);
  if (options.ci) set_color(state, {.ci = options.ci, .sel = true});
  // This precedes `set_font`, so "s" given along with a new font keeps the old one, and "r" along
  // with a size changes the size of the recalled font.
  remember_or_recall_font(state.graphics, options.sr);
  set_font(state, options);
  if (options.prt) state.messages.set_filter(*options.prt);
  set_line_style(state, options);
}

void ps_set(const SetOptions& options) {
  ps_set(plot_state(), options);
}

}  // namespace quillo
