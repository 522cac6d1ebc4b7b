/*
 * Holds the library's exit routine and the checks and texts of errors that several routines share.
 */
#include "document/messages.hpp"

#include <algorithm>
#include <string>

#include "document/postscript_text.hpp"
#include "document/state.hpp"
#include "quillo/document.hpp"
#include "tessra/text.hpp"

namespace quillo {

void exitsr() {
  plot_state().out.finish_procedures();  // Or they would swallow the end of the document.
  ps_exit();
}

std::string missing_file_text(std::string_view file) {
  return "File " + std::string(tessra::trim_right(file)) + " not found or cannot be opened!";
}

// An absent value passes, so optional arguments can be handed over as they are. However many
// values are bad, one error appears, and the caller has to skip the drawing.
bool Messages::check_writable(std::initializer_list<std::optional<double>> values) const {
  const bool writable = std::ranges::all_of(
      values, [](std::optional<double> value) { return !value || is_writable(*value); });
  if (!writable) not_writable();
  return writable;
}

void Messages::not_writable() const {
  error("A coordinate or size is not finite or too large!  Skipped.");
}

}  // namespace quillo
