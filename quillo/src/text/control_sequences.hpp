// The vocabulary of the text markup.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillo {

/// What a control sequence does.
enum class Action {
  glyph,          ///< A character of the current font.
  symbol,         ///< A character of the Symbol font, with an optional size factor.
  root,           ///< The symbol whose bar runs over the next group.
  doubled_glyph,  ///< A character twice, overlapping.
  centered_dot,
  circled_dot,
  color,
  font_index,
  font_name,
  font_size,
  medium,
  bold,
  upright,
  italic,
  move_right,
  move_up,
  digit_space,
  thin_space,
  thin_backspace,
  phantom,    ///< The next group takes its room without being drawn.
  overprint,  ///< The next group is drawn without taking room.
  user,
  date,
  time,
  file,
  verbatim,
};

struct ControlSequence {
  std::string_view name;  ///< Without the backslash.
  Action action;
  std::string_view code{};  ///< The character that it shows, as three octal digits.
};

struct SequenceMatch {
  ControlSequence sequence;
  std::size_t length;  ///< Characters of the text that name it.
};

/// The control sequence named at the start of `text`: the longest start of the text that begins
/// some name selects the first such name.
std::optional<SequenceMatch> match_control_sequence(std::string_view text);

/// The octal code of the character that a double quote before `letter` stands for.
std::optional<std::string_view> quote_pair_code(char letter);

}  // namespace quillo
