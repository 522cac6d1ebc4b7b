// The chain of public routines that message headers print, and its usage statistics.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessra {

struct SaftOptions {
  /// Switches the timing of calls on or off (default: unchanged, at first off). A push is timed
  /// under the new setting, a pop under the old one.
  std::optional<bool> timing{};
  /// Empties the stack after the push or pop. The statistics stay.
  bool reset = false;
};

/// Pushes the first 32 characters of `name` on the call stack.
void saft(std::string_view name, const SaftOptions& options = {});

/// Pops the innermost name, if there is one.
void saft(const SaftOptions& options = {});

/// Keeps `name` on the call stack for as long as it lives: `CallScope scope("PS_INIT");`.
/// When the stack was reset in the meantime, its end pops nothing.
class CallScope {
 public:
  explicit CallScope(std::string_view name);
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  std::size_t outer_depth_;  // Depth of the stack below this name.
  std::size_t resets_;       // How often the stack had been reset when the name was pushed.
};

/// Prints calls and seconds per routine since timing was switched on, then drops the statistics
/// and switches timing off. `list` holds up to five words, separated by blanks or commas: only
/// names that contain one of them, in any case, are listed. A blank list prints the total alone.
void sf_usage(std::optional<std::string_view> list = {});

}  // namespace tessra
