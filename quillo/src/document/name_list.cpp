/*
 * Parses name-list groups straight from a `TextCursor`, which holds the only reading position; a
 * group must therefore be found before it is read. For each key, `GroupReader` looks up the target
 * and wraps it in `Slots`, which a subscript may narrow; it then feeds in values one by one.
 * `Slots` checks their form and number and stores them at once. A malformed group thus ends with
 * false, but the values before the error stay stored.
 */
#include "document/name_list.hpp"

#include <algorithm>
#include <optional>

#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr auto kNpos = std::string_view::npos;
constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kQuotes = "'\"";
constexpr std::string_view kSeparators = " \t\r\n,/!";
constexpr std::string_view kValueEnds = " \t\r\n,/!&$";
constexpr std::string_view kEyEnds = " \t\r\n,/!&$=('\"";

/// One entry of a list of values.
struct Value {
  enum class Form { left_out, bare, quoted };

  Form form = Form::left_out;
  std::string text{};
  int repeat = 1;
};

template <class Number>
bool store_number(const Value& value, Number& target,
                  std::optional<Number> (*parse)(std::string_view)) {
  // A quoted number is refused, and a failed parse leaves the target as it was.
  const auto number = value.form == Value::Form::bare ? parse(value.text) : std::nullopt;
  if (number) target = *number;
  return number.has_value();
}

/// The part of a target that an assignment has yet to fill.
class Slots {
 public:
  explicit Slots(const NameListTarget& target) : target_(target) {
    // A single real becomes an array of one element, so that `fill` treats both alike.
    // `read_assignment` looks at the original target and still refuses a subscript for it.
    if (auto* real = std::get_if<double*>(&target)) target_ = std::span<double>(*real, 1);
  }

  /// Narrows an array to "first:last", where both are optional, or to what begins at "first".
  bool select(std::string_view subscript) {
    // For an array of 5, "2:3" leaves elements 2 and 3, "2" leaves 2 to 5 and ":3" leaves 1 to 3.
    // A bound that is no integer becomes 0 and fails the range check, as does an empty subscript
    // without a colon.
    auto& array = std::get<std::span<double>>(target_);
    const int size = static_cast<int>(array.size());
    const auto bound = [](std::string_view text, int absent) {
      return tessra::is_blank(text) ? absent
                                    : tessra::parse_integer(tessra::trim(text)).value_or(0);
    };
    const std::size_t colon = subscript.find(':');
    const int first = bound(subscript.substr(0, colon), colon == kNpos ? 0 : 1);
    const int last = colon == kNpos ? size : bound(subscript.substr(colon + 1), size);
    if (first < 1 || last < first || last > size) return false;
    array = array.subspan(first - 1, last - first + 1);
    return true;
  }

  /// False when `value` has the wrong form or finds no room.
  bool fill(const Value& value) {
    const std::size_t count = value.repeat;
    const bool left_out = value.form == Value::Form::left_out;
    const std::size_t first = filled_;
    // Entries left out count too: "1,,3" sets the first and third elements and keeps the second as
    // it was.
    filled_ += count;
    if (left_out) return true;
    if (const auto* array = std::get_if<std::span<double>>(&target_)) {
      // The size is tested first, since `subspan` must not reach beyond the array.
      return filled_ <= array->size() &&
             std::ranges::all_of(array->subspan(first, count), [&](double& element) {
               return store_number(value, element, tessra::parse_real);
             });
    }
    // An integer or a text takes one value only, so "2*7" is refused for it.
    if (filled_ > 1) return false;
    if (auto* integer = std::get_if<int*>(&target_)) {
      return store_number(value, **integer, tessra::parse_integer);
    }
    if (value.form != Value::Form::quoted) return false;
    *std::get<std::string*>(target_) = value.text;
    return true;
  }

 private:
  NameListTarget target_;
  std::size_t filled_ = 0;
};

class GroupReader {
 public:
  explicit GroupReader(TextCursor& input) : input_(input) {}

  bool find_group(std::string_view name) {
    // Comments are skipped whole, so a group name inside one is not found. The cursor ends up
    // behind the name, and a further call looks for the next group.
    while (!input_.at_end()) {
      if (skip_marked_word(name)) return true;
      if (input_.take(1) == "!") input_.take_until("\n");
    }
    return false;
  }

  bool read_assignments(const NameListKeys& keys) {
    do skip_space();
    while (input_.skip(','));
    // A group ends with "/", "&end" or "$end". If the input runs out first, the empty key that is
    // read matches no entry and the group counts as malformed.
    while (!input_.skip('/') && !skip_marked_word("end")) {
      if (!read_assignment(keys)) return false;
    }
    return true;
  }

 private:
  bool read_assignment(const NameListKeys& keys) {
    const auto key = keys.find(tessra::c2l(input_.take_until(kEyEnds)));
    if (key == keys.end()) return false;
    Slots slots(key->second);
    skip_space();
    if (input_.skip('(')) {
      const bool is_array = std::holds_alternative<std::span<double>>(key->second);
      if (!is_array || !slots.select(input_.take_until(")")) || !input_.skip(')')) return false;
      skip_space();
    }
    return input_.skip('=') && read_values(slots);
  }

  /// Reads up to the next key or the end of the group.
  bool read_values(Slots& slots) {
    // No value at all is accepted: "key =" followed by another key changes nothing.
    for (skip_space(); !at_end_of_values(); skip_space()) {
      const std::optional<Value> value = take_value();
      if (!value || !slots.fill(*value)) return false;
      skip_space();
      input_.skip(',');
    }
    return true;
  }

  /// No value begins with a letter, so a letter begins the next key.
  bool at_end_of_values() const {
    return input_.at_end() || input_.at("/&$") || input_.at(kLetters);
  }

  std::optional<Value> take_value() {
    Value value;
    // "3*1.5" gives the value 1.5 with a repeat of 3, and "2*" followed by a blank leaves two
    // elements out. A count of 0, or one that cannot be parsed, is an error. Digits without "*"
    // are left for the value itself.
    const std::size_t digits = input_.rest().find_first_not_of("0123456789");
    if (digits != kNpos && input_.rest()[digits] == '*') {
      value.repeat = tessra::parse_integer(input_.take(digits)).value_or(0);
      if (value.repeat < 1) return std::nullopt;
      input_.skip('*');
    }
    if (input_.at(kQuotes)) {
      value.form = Value::Form::quoted;
      // A separator or group mark must follow the closing quote, so 'a'b is malformed.
      if (!take_quoted(value.text) || !input_.at(kValueEnds)) return std::nullopt;
    } else {
      value.text = input_.take_until(kValueEnds);
      if (!value.text.empty()) value.form = Value::Form::bare;
    }
    return value;
  }

  /// A text may go on in the next line; the line end is no part of it.
  bool take_quoted(std::string& text) {
    const char delimiter = input_.take(1).front();
    while (!input_.at_end()) {
      const char character = input_.take(1).front();
      // A doubled delimiter stands for one: 'it''s' is read as it's. The second is passed here and
      // the first is added below. The other kind of quote is an ordinary character.
      if (character == delimiter && !input_.skip(delimiter)) return true;
      if (character != '\n') text += character;
    }
    return false;
  }

  /// Passes "&word" or "$word", in any letter case.
  bool skip_marked_word(std::string_view word) {
    if (!input_.at("&$")) return false;
    const std::size_t length = 1 + word.size();
    if (tessra::c2l(input_.rest().substr(1, word.size())) != word) return false;
    // The word must end here, or "&penx" would pass for "&pen". The end of the input will do as
    // well.
    if (input_.rest().size() > length && kSeparators.find(input_.rest()[length]) == kNpos)
      return false;
    input_.take(length);
    return true;
  }

  /// Passes white space and comments.
  void skip_space() {
    input_.take_while(kWhiteSpace);
    while (input_.at("!")) {
      input_.take_until("\n");
      input_.take_while(kWhiteSpace);
    }
  }

  TextCursor& input_;
};

}  // namespace

bool find_name_list_group(TextCursor& input, std::string_view name) {
  return GroupReader(input).find_group(name);
}

bool read_name_list_group(TextCursor& input, const NameListKeys& keys) {
  return GroupReader(input).read_assignments(keys);
}

}  // namespace quillo
