/*
 * Formats integers by a code held in a function-local static; `dfmt` replaces it even when `fmt`
 * overrides it for that same call.
 */
#include "model/messages.hpp"

#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::size_t kIntegerTextLength = 32;

}  // namespace

std::string i2c(int n, std::optional<std::string_view> fmt, std::optional<std::string_view> dfmt) {
  static std::string stored_code = "I";
  if (dfmt) stored_code = *dfmt;
  return tessra::cut_to(tessra::i2c(n, fmt.value_or(stored_code)), kIntegerTextLength);
}

}  // namespace beamlay
