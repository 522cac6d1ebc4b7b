/*
 * Files values under trimmed keys in four containers, one for each kind of value, so that the same
 * key can be bound in several of them. The binders pass their key through stored_key(), and
 * binding a key again replaces what it held in that container.
 */
#include "model/bound_variables.hpp"

#include "model/surface.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr int kBoundLineLength = 128;

std::string stored_key(std::string_view key, const Messages& messages,
                       std::string_view found = {}) {
  key = tessra::trim_right(key);
  if (key.size() > kKeyLength) {
    messages.warning("Key '" + std::string(key) + "' truncated after 32 characters!" +
                     std::string(found));
  }
  // Longer keys that agree in their first kKeyLength characters end up as one entry, so the later
  // binding wins.
  return tessra::cut_to(key, kKeyLength);
}

}  // namespace

void BoundVariables::bind_i(std::string_view key, int value, const Messages& messages,
                            std::string_view found) {
  const tessra::CallScope scope("BL_BIND");
  bound_i[stored_key(key, messages, found)] = value;
}

void BoundVariables::bind_r(std::string_view key, double value, const Messages& messages,
                            std::string_view found) {
  const tessra::CallScope scope("BL_BIND");
  bound_r[stored_key(key, messages, found)] = value;
}

void BoundVariables::bind_a(std::string_view key, std::string_view value, const Messages& messages,
                            std::string_view found) {
  const tessra::CallScope scope("BL_BIND");
  // Trailing blanks go before the length test, so that padding does not count towards the limit.
  value = tessra::trim_right(value);
  if (value.size() > kActionStringLength) {
    messages.fatal("Bound action string (here '" + std::string(key) +
                   "') must not be longer then64 characters!" + std::string(found));
  }
  bound_a[stored_key(key, messages, found)] = value;
}

void BoundVariables::bind_c(std::string_view key, const tessra::CharArray& value,
                            const Messages& messages) {
  const tessra::CallScope scope("BL_BIND");
  if (value.length() != kBoundLineLength) {
    messages.fatal("Bound character arrays (here '" + std::string(key) +
                   "') must have a length of 128 characters!");
  }
  // Only the address is kept: the caller's array must outlive the use of this entry, and later
  // changes to it show through.
  bound_c[stored_key(key, messages)] = &value;
}

}  // namespace beamlay
