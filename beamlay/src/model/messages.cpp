#include "model/messages.hpp"

#include <cstdlib>

#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::string_view kLevelLetters = "nwe";
constexpr std::size_t kIntegerTextLength = 32;

}  // namespace

void Messages::set_filter(std::string_view prt) {
  prt_ = tessra::c2l(prt.substr(0, kLevelLetters.size()));
}

bool Messages::passes(tessra::Level level) const {
  const auto letter = static_cast<std::size_t>(level);
  return letter >= kLevelLetters.size() || prt_.find(kLevelLetters[letter]) != std::string::npos;
}

void Messages::fatal(std::string_view text) const {
  tessra::fatal(text, {.exitproc = exitsr_});
}

void Messages::report(int type, std::string_view text, const BlMessageOptions& options) const {
  std::optional<int> unit = options.unit;
  if (!passes(static_cast<tessra::Level>(type))) {
    if (!unit) return;
    unit = std::abs(*unit);  // The copy for the file, without that for the screen.
  }
  tessra::msg(type, text, {.unit = unit, .exitproc = exitsr_, .advance = options.advance});
}

std::string i2c(int n, std::optional<std::string_view> fmt, std::optional<std::string_view> dfmt) {
  static std::string stored_code = "I";
  if (dfmt) stored_code = *dfmt;
  return tessra::cut_to(tessra::i2c(n, fmt.value_or(stored_code)), kIntegerTextLength);
}

}  // namespace beamlay
