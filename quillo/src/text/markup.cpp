/*
 * Turns marked-up text into a flat list of elements in one pass from left to right. Ordinary
 * characters, octal codes and plain glyphs gather in a pending string, which is flushed before
 * another element is added, so the order of the text is kept. A stack of open groups and scripts
 * supplies the matching ends, including those that the text leaves out. An unreadable number stops
 * the reading, but the open levels are still closed. A second function goes the other way and
 * wraps a string so that the parser reads it as plain characters.
 */
#include "text/markup.hpp"

#include <algorithm>
#include <utility>

#include "document/postscript_text.hpp"
#include "document/text_cursor.hpp"
#include "quillo/text.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr std::string_view kMarkupCharacters = "\"\\{}_^";
constexpr std::string_view kScriptMarks = "^_";
constexpr std::string_view kOctalDigits = "01234567";
constexpr std::string_view kWordEnds = " \"\\{}_^()";
constexpr std::string_view kNumberCharacters = "0123456789.";
constexpr std::size_t kOctalCodeLength = 3;
constexpr std::size_t kWordLength = 4;

constexpr std::pair<std::string_view, MarkupUnit> kUnitNames[] = {
    {"BP", MarkupUnit::point}, {"CM", MarkupUnit::centimetre}, {"FS", MarkupUnit::font_size},
    {"IN", MarkupUnit::inch},  {"MM", MarkupUnit::millimetre},
};

class MarkupParser {
 public:
  explicit MarkupParser(std::string_view text) : input_(text) {}

  Markup parse() && {
    while (!input_.at_end() && !markup_.unreadable) read_element();
    while (!open_.empty()) close_level();
    // Characters behind the last element have no later element that would flush them.
    flush();
    return std::move(markup_);
  }

 private:
  /// A group or a script that has not ended yet.
  struct OpenLevel {
    std::variant<GroupEnd, ScriptEnd> end;
    bool braced;  ///< It lasts to its "}", and not just for one element.
  };

  void read_element() {
    if (input_.skip('\\')) {
      read_escape();
      // A script without braces lasts for this one escape. If the escape has opened a group, as in
      // "^\ps{a}", the top level is that braced group and the script stays open.
      close_unbraced_script();
    } else if (input_.skip('{')) {
      open_group(GroupKind::plain);
    } else if (input_.skip('}')) {
      // A "}" with nothing open is dropped.
      if (!open_.empty()) close_level();
      // The group that has just ended may be the one element of a script: in "^\ps{a}" the brace
      // ends the phantom group and then the script.
      close_unbraced_script();
    } else if (input_.at(kScriptMarks)) {
      open_script(input_.take(1).front());
    } else if (input_.skip('"')) {
      read_quote_pair();
    } else {
      add_characters(input_.take_until(kMarkupCharacters));
    }
  }

  void read_quote_pair() {
    const auto code = input_.at_end() ? std::nullopt : quote_pair_code(input_.rest().front());
    // The letter has not been taken yet, so it is read as usual after the quote.
    if (!code) return add_characters("\"");
    input_.take(1);
    add_code(*code);
  }

  void read_escape() {
    if (input_.at(kOctalDigits)) {
      // At most three digits belong to the code: "\2101" is the code 210 and the character "1".
      // When the rest of the text is all digits the search gives npos, which the minimum brings
      // down to 3.
      add_code(
          input_.take(std::min(input_.rest().find_first_not_of(kOctalDigits), kOctalCodeLength)));
      // The space can end a short code: "\21 0" is the code 021 and the character "0".
      input_.skip(' ');
    } else if (const auto match = match_control_sequence(input_.rest())) {
      input_.take(match->length);
      read_control_sequence(match->sequence);
    } else {
      // A character that begins no name stands for itself, so "\{" shows a brace.
      add_characters(input_.take(1));
    }
  }

  void read_control_sequence(const ControlSequence& sequence) {
    switch (sequence.action) {
      using enum Action;
      case glyph:
        add_code(sequence.code);
        input_.skip(' ');
        break;
      case symbol:
      case root:
        read_size_factor(sequence);
        break;
      case color:
      case font_index:
      case font_size:
      case move_right:
      case move_up:
        read_number_argument(sequence);
        break;
      case font_name:
        add(Command{.sequence = sequence, .word = take_word().substr(0, kWordLength)});
        break;
      case phantom:
        open_next_group(GroupKind::phantom);
        break;
      case overprint:
        open_next_group(GroupKind::overprint);
        break;
      case verbatim:
        read_verbatim();
        break;
      // A space after these three remains text; the default case swallows it.
      case digit_space:
      case thin_space:
      case thin_backspace:
        add(Command{sequence});
        break;
      default:
        add(Command{sequence});
        input_.skip(' ');
    }
  }

  void read_size_factor(const ControlSequence& sequence) {
    // The factor has to follow the name directly: "\alpha2" doubles the symbol, while "\alpha 2"
    // has the factor 1 and then shows a "2".
    const std::string_view digits = input_.take_while(kNumberCharacters);
    add_number_command(sequence, digits.empty() ? "1" : digits, MarkupUnit::user_length);
    input_.skip(' ');
  }

  void read_number_argument(const ControlSequence& sequence) {
    input_.take_while(" =");
    const bool braced = input_.skip('{');
    if (braced) input_.take_while(" ");
    // The search for the end of the number starts behind the sign, which thus stays part of it:
    // "\hs-1.5cm" gives "-1.5" and centimetres.
    const std::size_t sign = input_.at("+-") ? 1 : 0;
    const std::string_view number =
        input_.take(input_.rest().find_first_not_of(kNumberCharacters, sign));
    add_number_command(sequence, number, take_unit());
    input_.skip(' ');
    if (braced) input_.take_through('}');
  }

  void add_number_command(const ControlSequence& sequence, std::string_view number,
                          MarkupUnit unit) {
    if (const auto value = tessra::parse_real(number)) {
      add(Command{sequence, *value, unit});
    } else {
      // The loop in parse tests this after the current element and reads no further.
      markup_.unreadable = sequence.name;
    }
  }

  MarkupUnit take_unit() {
    for (const auto& [name, unit] : kUnitNames) {
      // Upper and lower case are alike, but the unit must touch the number: "2 cm" is 2 in user
      // lengths.
      if (tessra::c2u(input_.rest().substr(0, name.size())) != name) continue;
      input_.take(name.size());
      return unit;
    }
    return MarkupUnit::user_length;
  }

  std::string_view take_word() {
    input_.take_while(" ");
    if (input_.skip('=')) input_.take_while(" ");
    const bool braced = input_.skip('{');
    const std::string_view word = input_.take_until(braced ? "}" : kWordEnds);
    input_.skip(braced ? '}' : ' ');
    return word;
  }

  void read_verbatim() {
    flush();
    if (input_.at_end()) return;
    const char delimiter = input_.take(1).front();
    if (const auto text = input_.take_through(delimiter)) add_characters(*text);
  }

  void open_next_group(GroupKind kind) {
    if (input_.take_through('{')) open_group(kind);
  }

  void open_group(GroupKind kind) {
    add(GroupStart{kind});
    open_.push_back({GroupEnd{kind}, true});
  }

  void open_script(char mark) {
    // The flag was set when the previous script ended right before this mark. Clearing it here
    // keeps a script inside this one from inheriting it.
    add(ScriptStart{mark, std::exchange(script_is_stacked_, false)});
    input_.take_while(" ");
    open_.push_back({ScriptEnd{mark, false}, input_.skip('{')});
    // An escape may be longer than one character, so the level stays open and read_element closes
    // it. Otherwise a single character is the whole script: in "x^23" the "2" is raised and the
    // "3" is not.
    if (open_.back().braced || input_.at("\\")) return;
    add_characters(input_.take(1));
    close_level();
  }

  void close_level() {
    if (const auto* script = std::get_if<ScriptEnd>(&open_.back().end)) {
      // In "x^2_3" the first script ends right before "_", so its end and the next start are both
      // marked as stacked. With a space between them they are two separate scripts.
      script_is_stacked_ = input_.at(kScriptMarks);
      add(ScriptEnd{script->mark, script_is_stacked_});
    } else {
      add(std::get<GroupEnd>(open_.back().end));
    }
    open_.pop_back();
  }

  void close_unbraced_script() {
    if (!open_.empty() && !open_.back().braced) close_level();
  }

  void add_characters(std::string_view characters) { pending_ += escaped_string(characters); }

  /// Always three digits, so that a digit after the code cannot become part of it.
  void add_code(std::string_view digits) {
    // The code "7" becomes "\007".
    pending_.append("\\").append(kOctalCodeLength - digits.size(), '0').append(digits);
  }

  template <class Element>
  void add(const Element& element) {
    flush();
    markup_.elements.emplace_back(element);
  }

  void flush() {
    // An empty run gives no element, so a Characters element at the front means that there is
    // something to show.
    if (!pending_.empty()) markup_.elements.emplace_back(Characters{std::exchange(pending_, {})});
  }

  TextCursor input_;
  std::string pending_;  ///< Characters since the last element, escaped.
  std::vector<OpenLevel> open_;
  bool script_is_stacked_ = false;  ///< Said of the script that is about to open.
  Markup markup_;
};

}  // namespace

Markup parse_markup(std::string_view text) {
  return MarkupParser(text).parse();
}

std::string literal_markup(std::string_view text) {
  // Verbatim text cannot merge with a name, number or unit in front of it. The delimiter itself
  // stands between two verbatim texts.
  std::string markup = "\\vt|";
  for (const char character : text) {
    markup += character;
    // "a|b" becomes "\vt|a||\vt|b|", which the parser reads as verbatim "a", an ordinary "|" and
    // verbatim "b".
    if (character == '|') markup += "|\\vt|";
  }
  return markup + '|';
}

}  // namespace quillo
