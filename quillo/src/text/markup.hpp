// The syntax of marked-up text: from a string to the elements that the typesetter works through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/control_sequences.hpp"

namespace quillo {

/// A run of characters in the current font.
struct Characters {
  std::string escaped;  ///< Ready to stand between the parentheses of a PostScript string.
};

enum class GroupKind { plain, phantom, overprint };

struct GroupStart {
  GroupKind kind;
};

struct GroupEnd {
  GroupKind kind;
};

struct ScriptStart {
  char mark;     ///< '^' or '_'.
  bool stacked;  ///< It goes over or under the script that has just ended.
};

struct ScriptEnd {
  char mark;
  bool stacked;  ///< Another script follows directly.
};

enum class MarkupUnit { user_length, point, centimetre, font_size, inch, millimetre };

/// A control sequence with its argument.
struct Command {
  ControlSequence sequence;
  double number = 1.;  ///< The number argument, or the size factor of a symbol.
  MarkupUnit unit = MarkupUnit::user_length;
  std::string_view word{};  ///< The word argument, a view into the parsed text.
};

using MarkupElement =
    std::variant<Characters, GroupStart, GroupEnd, ScriptStart, ScriptEnd, Command>;

struct Markup {
  /// Every start has its end, however unbalanced the text was.
  std::vector<MarkupElement> elements;
  /// The name of the control sequence at whose unreadable number the parsing stopped.
  std::optional<std::string_view> unreadable;
};

Markup parse_markup(std::string_view text);

}  // namespace quillo
