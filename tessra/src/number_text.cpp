/*
 * Turns reals and integers into text by a format code, which comes from the call or from a default
 * kept in the shared state for each function. A new default is stored first, so it also serves the
 * call that brings it. `r2ch` and `i2ch` settle the code from defaults of their own and pass it
 * on, which leaves those of `r2c` and `i2c` unchanged.
 */
#include "tessra/number_text.hpp"

#include "number_format.hpp"
#include "state.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/text.hpp"

namespace tessra {
namespace {

constexpr std::size_t kRealCodeLength = 12;
constexpr std::size_t kIntegerCodeLength = 8;

using Code = std::optional<std::string_view>;

/// The code for this call, after `dfmt` has replaced the stored one.
std::string_view chosen_code(Code fmt, Code dfmt, std::string& stored, std::size_t length) {
  if (dfmt) stored = *dfmt;
  // The result may be a view into `stored`, so it holds only until that default is replaced.
  return trim_right(fmt.value_or(stored).substr(0, length));
}

/// The real code that `text` reads as; none where it cannot be read.
const std::optional<RealCode>& real_code(std::string_view text) {
  LastRealCode& last = state().last_real_code;
  // `read` tells an empty text from no text yet; a failed parse is kept too, and not repeated.
  if (!last.read || last.text != text) {
    last.text = text;
    last.code = parse_real_code(last.text);
    last.read = true;
  }
  return last.code;
}

}  // namespace

std::string r2c(double x, Code fmt, Code dfmt) {
  const CallScope scope("R2C");
  const std::string_view text = chosen_code(fmt, dfmt, state().codes.r2c, kRealCodeLength);
  const std::optional<RealCode>& code = real_code(text);
  if (!code) fatal("Illegal format '" + std::string(text) + "'!  Format for reals required.");
  return format_real(x, *code);
}

std::string i2c(int n, Code fmt, Code dfmt) {
  const CallScope scope("I2C");
  const std::string_view text = chosen_code(fmt, dfmt, state().codes.i2c, kIntegerCodeLength);
  const std::optional<IntegerCode> code = parse_integer_code(text);
  if (!code) {
    msg(Level::warning,
        "Illegal format '" + std::string(text) + "'!  Format for integers required.");
  }
  // An unreadable code is fatal for reals, but here the number is still written, by a default-made
  // code.
  return format_integer(n, code.value_or(IntegerCode{}));
}

std::string r2ch(double x, Code fmt, Code dfmt) {
  const CallScope scope("N2C");
  return r2c(x, chosen_code(fmt, dfmt, state().codes.r2ch, kRealCodeLength));
}

std::string i2ch(int n, Code fmt, Code dfmt) {
  const CallScope scope("N2C");
  return i2c(n, chosen_code(fmt, dfmt, state().codes.i2ch, kIntegerCodeLength));
}

}  // namespace tessra
