/*
 * Cuts a line of component data into views without copying, so the text must outlive the results.
 * split_line separates type letter, parameters and label; take_until, split_assignment and cut_key
 * then serve to take the parameters apart, and check looks for a missing comma.
 */
#include "reader/data_line.hpp"

#include <algorithm>

#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::size_t kLabelTextLength = 80;
constexpr std::size_t kParameterKeyLength = 16;
constexpr std::string_view kOperators = "+-*/<";

}  // namespace

std::string_view without_leading(std::string_view text, std::string_view characters) {
  // When every character is skipped the search yields npos; the minimum turns that into an empty
  // view, where substr alone would throw.
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::optional<DataLine> split_line(std::string& text) {
  std::ranges::replace_if(
      text, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  const std::string_view content = tessra::trim(std::string_view(text).substr(0, text.find('!')));
  if (content.empty() || content.front() == '#') return std::nullopt;

  const std::string_view rest = without_leading(content.substr(1), " ,");
  const std::size_t label_start = std::min(rest.find('#'), rest.size());
  DataLine line = {.ltyp = content.front(),
                   .data = rest.substr(0, label_start),
                   .overrides = {},
                   .label = tessra::trim_right(rest.substr(label_start, kLabelTextLength)),
                   .bare = rest.empty()};
  // The part before "%" becomes the data and the rest the overrides, which stay empty without a
  // "%".
  if (is_one_of(line.ltyp, "iI")) {
    line.overrides = line.data;
    line.data = take_until(line.overrides, '%');
  }
  return line;
}

std::string_view take_until(std::string_view& rest, char separator) {
  const std::string_view taken = rest.substr(0, rest.find(separator));
  // Without a separator there is none to skip, and the minimum keeps the count within the text:
  // "a,b" leaves "b", "a" leaves nothing.
  rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
  return taken;
}

Assignment split_assignment(std::string_view parameter) {
  const std::size_t sign = parameter.find('=');
  if (sign == std::string_view::npos) return {std::nullopt, tessra::trim(parameter)};
  return {tessra::trim(parameter.substr(0, sign)), tessra::trim(parameter.substr(sign + 1))};
}

std::string_view cut_key(std::string_view key) {
  return tessra::trim_right(key.substr(0, kParameterKeyLength));
}

// Each round takes one operand up to a blank and wants an operator on either side of that blank.
// "2 * x" and "2* x" pass; in "a b" neither "a" nor "b" is an operator, so the result is false.
bool check(std::string_view text) {
  while (true) {
    text = without_leading(text, "[( ");
    const int blank = tessra::findel(text, " ");
    if (blank <= 0) return true;
    const auto operand_length = static_cast<std::size_t>(blank - 1);
    const std::string_view next = without_leading(text.substr(operand_length), "]) ");
    if (next.empty()) return true;
    if (is_one_of(text[operand_length - 1], kOperators)) {
      text = next;
    } else if (is_one_of(next.front(), kOperators)) {
      text = next.substr(1);
    } else {
      return false;
    }
  }
}

}  // namespace beamlay
