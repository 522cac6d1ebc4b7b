/*
 * Writes PostScript for parsed markup, either to draw it or to measure it. Both tasks run through
 * the same class and differ in the operator put behind each string, so a measured text takes the
 * same path as the drawn one. Elements are handled in order, while a stack of levels mirrors the
 * graphic states that the written GS and GR save and restore: a font change inside a group ends
 * with it on both sides. Positions such as the end of a script are known only to the interpreter,
 * so the output stores them in variables of the document.
 */
#include "text/typesetter.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tessra/number_text.hpp"

namespace quillo {
namespace {

constexpr std::string_view kAdvanceOperator = "P";
constexpr std::string_view kOutlineOperator = "TA";
/// Leaves a group at the x that it has reached, on the baseline.
constexpr std::string_view kGroupEnd = "CX 0. GR M";

// In font sizes.
constexpr double kSubscriptShift = -0.3;
constexpr double kDoubledGlyphShift = -0.4;
constexpr double kCenteredDotHeight = 0.15;
constexpr double kCircledDotShift = 0.25;

/// Up to here the fonts come in families: index - 1 = 4 family + 2 italic + bold.
constexpr int kLastFamilyFont = 32;
constexpr int kBoldBit = 1;
constexpr int kItalicBit = 2;

class Typesetter {
 public:
  Typesetter(State& state, std::string_view sop)
      : state_(state), out_(state.out), pen_(state.graphics.pen), sop_(sop) {
    // The bottom level holds the font that the text starts with; it belongs to no group and is not
    // popped by a matched end.
    levels_.push_back({state.graphics.pen.font});
  }

  void typeset(const Markup& markup) {
    for (const MarkupElement& element : markup.elements) {
      std::visit([this](const auto& alternative) { write(alternative); }, element);
    }
  }

 private:
  /// What a group or a script keeps to itself.
  struct Level {
    Font font;
    bool root_pending = false;  ///< A root sign waits for its bar until the next group ends.
  };

  void write(const Characters& characters) { out_.write(shown(characters.escaped)); }

  void write(const GroupStart& group) {
    // A count rather than a flag, so that the end of an inner phantom group does not switch
    // drawing back on inside an outer one.
    if (group.kind == GroupKind::phantom) ++open_phantoms_;
    enter_level();
    out_.write("GS");
  }

  void write(const GroupEnd& group) {
    if (group.kind == GroupKind::phantom) --open_phantoms_;
    // The level must be left first: the pending root belongs to the enclosing level, and
    // root_name() depends on the number of levels. In "\sqrt{\sqrt{x}}" the outer root is sr0 and
    // the inner one sr1, both when stored and when used.
    leave_level();
    // For an overprint group the plain GR brings back the point from before the group, so it takes
    // no room.
    out_.write(group.kind == GroupKind::overprint ? "GR" : kGroupEnd);
    if (std::exchange(levels_.back().root_pending, false)) out_.write(root_name(), "SR");
  }

  // The document's variables x^ and x_ hold where the two scripts of a pair have got to.
  void write(const ScriptStart& script) {
    const bool raised = script.mark == '^';
    // Taken from the size of the surrounding text, before the reduction below: at size 10 a
    // subscript sinks by 3.
    const double shift = (raised ? kSuperscriptShift : kSubscriptShift) * size();
    const double ssrf = state_.settings.markup.ssrf;
    // If the reduced size were unusable, the script keeps the size of its surroundings.
    const double factor = is_usable_size(ssrf * size()) ? ssrf : 1.;
    const std::string factor_text = tessra::r2c(factor, "S*4");
    if (script.stacked) {
      out_.write("GS", factor_text, raised ? "FR x^" : "FR x_", "CY", shift, "A M");
    } else {
      // The first script also records its starting x for the opposite one. In "x^2_3" the
      // superscript sets x_ to where it begins, and the subscript starts there. With a lone script
      // both variables are thus still defined for MX.
      out_.write(raised ? "GS/x_" : "GS/x^", "CX def", factor_text, "FR 0.", shift, "RM");
    }
    enter_level();
    // Follows the FR just written. Nested scripts shrink repeatedly: with a factor of 0.7 the
    // second level has 0.49 of the original size.
    font().cfs *= factor;
  }

  void write(const ScriptEnd& script) {
    leave_level();
    out_.write(script.mark == '^' ? "/x^ CX def GR" : "/x_ CX def GR");
    // Between stacked scripts MX is left out, because the next one takes its x from the variables;
    // it follows the last of them.
    if (!script.stacked) out_.write("MX");
  }

  void write(const Command& command) {
    const std::string code = "\\" + std::string(command.sequence.code);
    switch (command.sequence.action) {
      using enum Action;
      case symbol:
      case root:
        return write_symbol(code, command);
      case doubled_glyph:
        // At size 10 the second copy starts 4 back from where the first one ended.
        return out_.write(shown(code), kDoubledGlyphShift * size(), "0. RM" + shown(code));
      case centered_dot:
        return write_centered_dot(code);
      case circled_dot:
        return write_circled_dot(code);
      case move_right:
      case move_up:
        return write_move(command);
      case digit_space:
        return out_.write("(9)P");
      case thin_space:
        return out_.write(".5 HS");
      case thin_backspace:
        return out_.write("-.5 HS");
      case user:
      case date:
      case time:
      case file:
        // Escaped here because these texts do not come through the parser, and a parenthesis in a
        // file name would upset the PostScript string.
        return out_.write(shown(escaped_string(field(command.sequence.action))));
      default:
        return change_style(command);
    }
  }

  void change_style(const Command& command) {
    switch (command.sequence.action) {
      using enum Action;
      case color:
        set_color(state_, {.ci = index_argument(command), .sel = true});
        return;
      case font_index:
        return select_font({index_argument(command), font().cfs});
      case font_name:
        return select_font({font_by_name(command.word), font().cfs});
      case font_size:
        return select_font({font().cfi, argument(command)});
      case medium:
      case bold:
        return select_variant(kBoldBit, command.sequence.action == bold);
      case upright:
      case italic:
        return select_variant(kItalicBit, command.sequence.action == italic);
      default:  // The parser has turned the others into characters and groups.
        return;
    }
  }

  void write_symbol(const std::string& code, const Command& command) {
    const double symbol_size = command.number * size();
    // An unusable size drops the whole symbol, and for a root its bar as well.
    if (!is_usable_size(symbol_size)) return;
    out_.write("GS " + i2c(kSymbolFont), symbol_size, "SF" + shown(code) + " GM");
    // While measuring or inside a phantom group no bar is wanted, so nothing is stored and the
    // next group end writes no SR.
    if (command.sequence.action == Action::root && is_drawing()) {
      levels_.back().root_pending = true;
      // Keeps the current point and the symbol's size as one array of three numbers, for the SR
      // written after the group.
      out_.write("/" + root_name(), "CP", symbol_size, "3 array astore BD");
    }
  }

  void write_centered_dot(const std::string& code) {
    // The closing operators go back to y = 0, which is why returns_to_baseline() has to name this
    // action.
    out_.write("GS 0. " + out_.r2c(kCenteredDotHeight * size()) + " RM .7 FR " + shown(code) + " " +
               std::string(kGroupEnd));
  }

  void write_circled_dot(const std::string& code) {
    out_.write("GS");
    ps_set(state_, {.fi = kHelvetica, .fs = font().cfs});
    // The inner GR returns to the point before the dot, so that the "O" is set over it.
    out_.write("GS", kCircledDotShift * size(), "0. RM" + shown(code), "GR" + shown("O") + " GM");
  }

  void write_move(const Command& command) {
    const double distance = argument(command) * state_.gsf();
    if (!state_.messages.check_writable({distance})) return;
    if (command.sequence.action == Action::move_right) {
      out_.write(distance, "0. RM");
    } else {
      out_.write("0.", distance, "RM");
    }
  }

  std::string field(Action action) const {
    const Document& document = state_.document;
    if (action == Action::user) return document.user;
    // The stamp reads "05 Mar 2026  14:07:09  +0100".
    if (action == Action::date) return document.datizo.substr(0, 11);
    // The date fills positions 0 to 10, two spaces follow, and the time fills 13 to 20. A stamp of
    // fewer than 13 characters would make substr throw.
    if (action == Action::time) return document.datizo.substr(13, 8);
    return document.file_name().substr(document.psfn.starts_with("./") ? 2 : 0);
  }

  /// The level takes what `ps_set` accepts of `wanted`.
  void select_font(const Font& wanted) {
    // The pen may still hold the font of a group that has ended or of a circled dot, as leaving a
    // level does not reset it. Starting from the level's own font keeps such a leftover from being
    // read back below.
    state_.graphics.pen.font = font();
    ps_set(state_, {.fi = wanted.cfi, .fs = wanted.cfs});
    font() = state_.graphics.pen.font;
  }

  void select_variant(int bit, bool on) {
    if (font().cfi > kLastFamilyFont) return;
    // Font 6 gives 5, which is family 1 in bold. Italic sets bit 2, giving 7 and so font 8; medium
    // then clears bit 1, giving 6 and so font 7.
    const int bits = font().cfi - 1;
    select_font({(on ? bits | bit : bits & ~bit) + 1, font().cfs});
  }

  /// The number argument in length units.
  double argument(const Command& command) {
    const Units& units = state_.settings.units;
    switch (command.unit) {
      case MarkupUnit::point:
        return command.number * units.bp();
      case MarkupUnit::centimetre:
        return command.number * units.cm();
      case MarkupUnit::font_size:
        return command.number * font().cfs;
      case MarkupUnit::inch:
        return command.number * units.in();
      case MarkupUnit::millimetre:
        return command.number * units.mm();
      default:
        return command.number;
    }
  }

  int index_argument(const Command& command) {
    // Clamped first, since converting a double outside the range of int is undefined. The fraction
    // is cut off: 3.7 becomes 3.
    return static_cast<int>(std::clamp<double>(argument(command), INT_MIN, INT_MAX));
  }

  // Beyond `gnmax` the deepest level is shared.
  void enter_level() {
    // Has to mirror leave_level(). With gnmax 2 a third nested group adds no level, and its end,
    // at depth 3, removes none.
    if (++depth_ <= state_.settings.markup.gnmax) levels_.push_back({font()});
  }

  void leave_level() {
    if (depth_-- <= state_.settings.markup.gnmax) levels_.pop_back();
  }

  /// A font scaled down to nothing would stop the interpreter.
  bool is_usable_size(double font_size) const {
    return state_.messages.check_writable({font_size}) && std::abs(font_size) >= out_.resolution();
  }

  // The reference goes stale when a level is added or removed, so it must be fetched again after
  // enter_level() or leave_level().
  Font& font() { return levels_.back().font; }
  /// The font size in internal units.
  double size() { return font().cfs * state_.gsf(); }
  std::string root_name() const { return "sr" + std::to_string(levels_.size() - 1); }

  // Inside a phantom group the advance operator replaces the caller's, so the text moves the point
  // without showing.
  std::string_view sop() const { return open_phantoms_ > 0 ? kAdvanceOperator : sop_; }
  bool is_drawing() const { return sop() != kAdvanceOperator && sop() != kOutlineOperator; }
  std::string shown(const std::string& escaped) const {
    return "(" + escaped + ")" + std::string(sop());
  }

  State& state_;
  LineWriter& out_;
  PenScope pen_;
  std::string_view sop_;
  std::vector<Level> levels_;
  int depth_ = 0;  ///< Open groups and scripts.
  int open_phantoms_ = 0;
};

bool starts_with_characters(const Markup& markup) {
  return !markup.elements.empty() && std::holds_alternative<Characters>(markup.elements.front());
}

}  // namespace

// Leaves the current point at the x that the text reaches, on the baseline. A caller can work from
// that: for a width of 40, the centring in text_placement.cpp halves and negates it to start at
// -20.
void measure_text(State& state, const Markup& markup, Measure measure) {
  state.out.write("GS");
  // The box is that of the path, which forgets the glyphs of groups and symbols. Where such an
  // element comes first, or no glyph at all, a line of no length holds the left edge.
  if (measure == Measure::outline && !starts_with_characters(markup)) {
    state.out.write("0. 0. RL ()TA");
  }
  Typesetter(state, measure == Measure::width ? kAdvanceOperator : kOutlineOperator)
      .typeset(markup);
  state.out.write(kGroupEnd);
}

void draw_text(State& state, const Markup& markup, std::string_view sop) {
  Typesetter(state, sop).typeset(markup);
}

// Tells whether drawing may jump to y = 0 partway, which matters for a label that stands off that
// line. An overprint group counts too, although it ends in a plain GR.
bool returns_to_baseline(const Markup& markup) {
  return std::ranges::any_of(markup.elements, [](const MarkupElement& element) {
    const auto* command = std::get_if<Command>(&element);
    return std::holds_alternative<GroupEnd>(element) ||
           (command && command->sequence.action == Action::centered_dot);
  });
}

}  // namespace quillo
