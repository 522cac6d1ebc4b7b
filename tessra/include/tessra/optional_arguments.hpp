// The value of an optional argument, or its default.
#pragma once

#include <optional>
#include <string_view>

namespace tessra {

/// `val` when present, else `def`.
constexpr int optint(std::optional<int> val = {}, int def = 1) {
  return val.value_or(def);
}

/// `val` when present, else `def`.
constexpr double optreal(std::optional<double> val = {}, double def = 0.) {
  return val.value_or(def);
}

/// `val` when present, else `def`.
constexpr bool optlog(std::optional<bool> val = {}, bool def = false) {
  return val.value_or(def);
}

/// An integer switch: whether `val` differs from 0 when present, else `def`.
constexpr bool optsw(std::optional<int> val = {}, bool def = false) {
  return val ? *val != 0 : def;
}

/// What `optchar` looks for; of the three texts the first one present decides.
struct OptcharOptions {
  std::optional<std::string_view> scan_set{};    ///< The first character that is in this set.
  std::optional<std::string_view> substr{};      ///< The first occurrence of this text.
  std::optional<std::string_view> verify_set{};  ///< The first character that is not in this set.
  std::optional<int> idef{};  ///< Result without `str`; default 1 with `verify_set`, else 0.
};

/// The position in `str`, counted from 1, of what the options ask for, or 0 when it is not there.
/// When they ask for nothing, the length of `str` without trailing blanks.
int optchar(std::optional<std::string_view> str = {}, const OptcharOptions& options = {});

}  // namespace tessra
