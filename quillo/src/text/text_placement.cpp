#include "text/text_placement.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "document/state.hpp"
#include "frames/placement.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/text.hpp"
#include "text/markup.hpp"
#include "text/typesetter.hpp"

namespace quillo {
namespace {

/// From this clip mode on, the glyphs become the clip path.
constexpr int kGlyphClip = 2;

bool holds_any(std::string_view text, std::string_view letters) {
  return text.find_first_of(letters) != std::string_view::npos;
}

bool is_aligned(const TextOptions& options) {
  return holds_any(options.al, "cCrRtT");
}

/// Any "t" keeps the angle out of the placement; only a first one places a tangential label.
bool mentions_tangential(const TextOptions& options) {
  return holds_any(options.al, "tT");
}
bool is_tangential(const TextOptions& options) {
  return holds_any(options.al.substr(0, 1), "tT");
}

Placement placement_of(const TextOptions& options) {
  return {.x = {options.xu, options.xl, options.xc, options.xr, options.dx},
          .y = {options.yu, options.yb, options.yc, options.yt, options.dy},
          .ang = mentions_tangential(options) ? 0. : options.ang,
          .shear = options.shear,
          .sx = options.sx,
          .sy = options.sy,
          .rp = options.rp};
}

int frame_clip(const TextOptions& options) {
  const int clip = std::max(options.clip, 0);
  return mentions_tangential(options) ? clip : clip % 2;
}

bool check_sizes(const State& state, const TextOptions& options) {
  const double size = options.fs.value_or(state.graphics.pen.font.cfs) * state.gsf();
  return state.messages.check_writable({options.ang, size, options.bm.value_or(0.) * size});
}

Markup parse_text(const State& state, std::string_view text, const TextOptions& options) {
  Markup markup = parse_markup(text);
  if (markup.unreadable) {
    // A text that is to be measured is quoted as the group that it forms there.
    const bool measured = is_aligned(options) || options.bm;
    state.messages.fatal("Occured while reading the argument of the control sequence \\" +
                         std::string(*markup.unreadable) + " in text string\\\\" +
                         (measured ? "{" + std::string(text) + "}" : std::string(text)));
  }
  return markup;
}

/// Draws one text, starting with the origin and the current point at its anchor.
class TextPainter {
 public:
  TextPainter(State& state, const Markup& markup, const TextOptions& options)
      : state_(state), out_(state.out), markup_(markup), options_(options) {}

  /// `distortion` rotates, shears and scales the text.
  void paint(std::string_view distortion) {
    const PenScope pen(state_.graphics.pen);
    ps_set(state_, {.ci = options_.ci,
                    .fi = options_.fi,
                    .fn = options_.fn,
                    .fs = options_.fs,
                    .lw = options_.lw,
                    .lp = options_.lp});
    const std::string sop = show_operator();
    if (is_tangential(options_)) {
      paint_tangential(distortion, sop);
    } else {
      paint_on_baseline(distortion, sop);
    }
  }

 private:
  std::string show_operator() {
    if (options_.fill) return i2c(set_color(state_, {.ci = options_.fill})) + " OF";
    if (options_.clip >= kGlyphClip) return "OC";
    return options_.lw || options_.lp ? "OS" : "S";
  }

  void paint_on_baseline(std::string_view distortion, std::string_view sop) {
    if (options_.bm) {
      align();
      measure_box();
    }
    out_.write(distortion);
    if (options_.bm) paint_box();
    align();
    draw(sop);
  }

  void paint_tangential(std::string_view distortion, std::string_view sop) {
    if (options_.bm) {
      measure_box();
      out_.write("H");
    }
    out_.write(distortion);
    align();
    // The label stands off the line y = 0. Where that line matters, the origin follows the label;
    // the way back waits on the operand stack.
    const bool moves_origin = options_.bm || returns_to_baseline(markup_);
    if (moves_origin) out_.write("CP 2 copy XL");
    if (options_.bm) paint_box();
    draw(sop);
    if (moves_origin) out_.write("UT");
  }

  /// Moves the current point from the anchor to where the text begins.
  void align() {
    if (!is_aligned(options_)) return;
    measure_text(state_, markup_, Measure::width);
    const std::string letter = tessra::c2l(options_.al.substr(0, 1));
    if (letter == "c") out_.write("CX -.5 mul 0. M");
    if (letter == "r") out_.write("CX N 0. M");
    if (letter == "t") {
      const double degrees = within_one_turn(options_.ang) * 180. / std::numbers::pi;
      out_.write(degrees, options_.yu.value_or(0.) < 0. ? -size() : size(), "TL");
    }
  }

  /// Before any rotation: the box of a turned path is too large.
  void measure_box() {
    out_.write("/fs", size(), "def", "/yt -1E30 def/yb 1E30 def");
    out_.write("/tx", std::abs(*options_.bm) * size(), "def");
    measure_text(state_, markup_, Measure::outline);
  }

  /// Leaves the current point at the origin.
  void paint_box() {
    out_.write(*options_.bm > 0. ? "TB tx QR GS" : "TB QA GS",
               set_color(state_, {.ci = options_.bfc}), "SC FI");
    if (options_.blw) {
      ps_set(state_, {.ci = options_.bbc, .lw = options_.blw});
      out_.write("ST");
    }
    out_.write("GR");
  }

  /// After an alignment the errors of the markup have been reported already.
  void draw(std::string_view sop) {
    const bool nomsg = state_.messages.silenced();
    state_.messages.set_silenced(nomsg || is_aligned(options_));
    draw_text(state_, markup_, sop);
    state_.messages.set_silenced(nomsg);
  }

  /// The font size in internal units.
  double size() const { return state_.graphics.pen.font.cfs * state_.gsf(); }

  State& state_;
  LineWriter& out_;
  const Markup& markup_;
  const TextOptions& options_;
};

/// Also ends the text's graphic state. The point lies near `near`, the text's position.
void store_point(State& state, int nf, std::string_view ep,
                 const std::optional<PageMapping>& near) {
  ep = tessra::trim(ep);
  const bool stores_anchor = ep.starts_with('<');
  if (stores_anchor || ep.starts_with('>')) ep.remove_prefix(1);
  const std::string name = stored_point_name(nf, ep);
  state.out.write("/" + name, stores_anchor ? "0. 0." : "CP", "GP");
  note_stored_point(state, name,
                    near ? std::optional(std::array{near->x0, near->y0}) : std::nullopt);
}

}  // namespace

void ps_text(State& state, int nf, std::string_view text, const TextOptions& options) {
  if (is_skipped(state.fr, nf)) return;
  const tessra::CallScope scope("PS_TEXT");
  required_frame(state, nf);
  const Placement placement = placement_of(options);
  const std::optional<Transformation> transformation = xf(state, nf, placement);
  if (!transformation || !check_sizes(state, options)) return;
  const std::optional<PageMapping> position = page_mapping(state, nf, placement);
  const Markup markup = parse_text(state, text, options);

  const DrawnApart apart(state);
  state.out.write("GS");
  clip_to_frame(state, nf, frame_clip(options));
  state.out.write(transformation->translation, "H");
  if (!tessra::is_blank(text))
    TextPainter(state, markup, options).paint(transformation->distortion);
  store_point(state, nf, options.ep, position);
}

void ps_text(int nf, std::string_view text, const TextOptions& options) {
  ps_text(plot_state(), nf, text, options);
}

}  // namespace quillo
