#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "model/messages.hpp"
#include "tessra/char_array.hpp"

namespace beamlay {

/// The most characters of a key.
inline constexpr std::size_t kKeyLength = 32;

/// The names that component data refer to. Keys are stored without trailing blanks.
struct BoundVariables {
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  Table<int> bound_i;
  Table<double> bound_r;
  Table<std::string> bound_a;               ///< Action strings.
  Table<const tessra::CharArray*> bound_c;  ///< Component data that the caller keeps alive.

  // `found` is added to messages, to say where in component data the binding stands.
  void bind_i(std::string_view key, int value, const Messages& messages,
              std::string_view found = {});
  void bind_r(std::string_view key, double value, const Messages& messages,
              std::string_view found = {});
  void bind_a(std::string_view key, std::string_view value, const Messages& messages,
              std::string_view found = {});
  void bind_c(std::string_view key, const tessra::CharArray& value, const Messages& messages);
};

}  // namespace beamlay
