/*
 * Lets callers add PostScript of their own to the document's line writer, with their braces
 * counted, and send messages through the library's filter.
 */
#include "quillo/output.hpp"

#include "document/state.hpp"

namespace quillo {

void ps_out(std::initializer_list<std::string_view> pieces, const OutOptions& options) {
  LineWriter& out = plot_state().out;
  for (const std::string_view piece : pieces) out.concat_with_braces(piece);
  // Sharing is set first, because it decides whether the line ends when `eor` is absent.
  if (options.eor_s) out.share_lines(!*options.eor_s);
  if (options.eor.value_or(!out.shares_lines())) out.end_line();
}

void ps_msg(int type, std::string_view text, const MessageOptions& options) {
  plot_state().messages.report(type, text, options);
}

int int_len(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace quillo
