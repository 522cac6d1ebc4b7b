#include "document/messages.hpp"

#include <algorithm>
#include <cstdlib>

#include "document/postscript_text.hpp"
#include "quillo/document.hpp"
#include "tessra/message.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

/// The letter of each level that can be filtered.
constexpr std::string_view prtc = "nwe";

bool is_held_back(int type, std::string_view filter) {
  return type >= 0 && type < std::ssize(prtc) && filter.find(prtc[type]) == filter.npos;
}

}  // namespace

void exitsr() {
  ps_exit();
}

void Messages::set_filter(std::string_view letters) {
  prt_ = tessra::c2l(letters.substr(0, prtc.size()));
}

void Messages::report(int type, std::string_view text, const MessageOptions& options) const {
  if (nomsg) return;
  std::optional<int> unit = options.unit;
  if (is_held_back(type, prt_)) {
    if (!unit) return;
    unit = std::abs(*unit);
  }
  tessra::msg(type, text, {.unit = unit, .exitproc = exitsr, .advance = options.advance});
}

void Messages::fatal(std::string_view text) const {
  tessra::fatal(text, {.exitproc = exitsr});
}

void Messages::file_not_found(std::string_view file) const {
  error("File " + std::string(tessra::trim_right(file)) + " not found or cannot be opened!");
}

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
