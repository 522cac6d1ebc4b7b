// The syntax of one line of component data, as far as it is the same for all line types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace beamlay {

inline bool is_one_of(char c, std::string_view characters) {
  return characters.find(c) != std::string_view::npos;
}

/// `text` from its first character that is none of `characters`.
std::string_view without_leading(std::string_view text, std::string_view characters);

/// The parts of a line, as views into its text.
struct DataLine {
  char ltyp = ' ';             ///< The type letter.
  std::string_view data;       ///< The parameters, with the commas between them.
  std::string_view overrides;  ///< On an include line, what stands between "%" and the label.
  std::string_view label;      ///< From the "#" on, up to 80 characters; empty without a "#".
  bool bare = false;           ///< Nothing at all follows the type letter.
};

/// None for a blank line or a comment. Turns the tabs and line ends in `text` into blanks.
std::optional<DataLine> split_line(std::string& text);

/// Removes the text up to the first `separator`, and that too, from `rest`, and returns the text.
std::string_view take_until(std::string_view& rest, char separator);

/// One parameter, "key = value" or a bare value, without the blanks around its parts.
struct Assignment {
  std::optional<std::string_view> key;
  std::string_view value;
};

Assignment split_assignment(std::string_view parameter);

/// The 16 characters of a key that count.
std::string_view cut_key(std::string_view key);

/// False when only blanks stand between two operands of `text`: the sign of a forgotten comma.
bool check(std::string_view text);

}  // namespace beamlay
