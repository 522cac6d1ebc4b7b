/*
 * Each overload passes its key and value, along with the library's messages, to the bound names in
 * the shared state; the argument's type alone picks the kind.
 */
#include "beamlay/bind.hpp"

#include "api/state.hpp"

namespace beamlay {

void bl_bind(std::string_view key, int value) {
  state().bound.bind_i(key, value, state().messages);
}

void bl_bind(std::string_view key, double value) {
  state().bound.bind_r(key, value, state().messages);
}

void bl_bind(std::string_view key, std::string_view value) {
  state().bound.bind_a(key, value, state().messages);
}

void bl_bind(std::string_view key, const CharArray& value) {
  state().bound.bind_c(key, value, state().messages);
}

}  // namespace beamlay
