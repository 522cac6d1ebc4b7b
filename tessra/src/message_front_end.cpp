#include "tessra/message_front_end.hpp"

#include <cstdlib>

#include "tessra/text.hpp"

namespace tessra {

void MessageFrontEnd::set_filter(std::string_view prt) {
  prt_ = c2l(prt.substr(0, kAllLevels.size()));
}

bool MessageFrontEnd::passes(Level level) const {
  const auto letter = static_cast<std::size_t>(level);
  return letter >= kAllLevels.size() || prt_.find(kAllLevels[letter]) != std::string::npos;
}

void MessageFrontEnd::report(int type, std::string_view text, const ReportOptions& options) const {
  if (silenced_) return;
  std::optional<int> unit = options.unit;
  if (!passes(static_cast<Level>(type))) {
    if (!unit) return;
    unit = std::abs(*unit);  // The copy for the file, without that for the screen.
  }
  msg(type, text, {.unit = unit, .exitproc = exitproc_, .advance = options.advance});
}

void MessageFrontEnd::fatal(std::string_view text) const {
  tessra::fatal(text, {.exitproc = exitproc_});
}

}  // namespace tessra
