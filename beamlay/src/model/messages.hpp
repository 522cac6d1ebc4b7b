#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "beamlay/life_cycle.hpp"
#include "tessra/message.hpp"

namespace beamlay {

/// The library's message front end: a filter, and the way to close down after a fatal message.
/// Two backslashes in a text (`"\\\\"` in source code) separate its lines.
class Messages {
 public:
  explicit Messages(tessra::ExitRoutine exitsr = nullptr) : exitsr_(exitsr) {}

  /// Lets the levels pass whose letters n, w, e stand among the first three of `prt`, in any case.
  void set_filter(std::string_view prt);
  bool passes(tessra::Level level) const;

  void note(std::string_view text, const BlMessageOptions& options = {}) const {
    report(0, text, options);
  }
  void warning(std::string_view text) const { report(1, text); }
  void error(std::string_view text) const { report(2, text); }
  [[noreturn]] void fatal(std::string_view text) const;
  void report(int type, std::string_view text, const BlMessageOptions& options = {}) const;

  /// For files, whose failures are fatal as well.
  tessra::ExitRoutine exit_routine() const { return exitsr_; }

 private:
  std::string prt_ = "nwe";
  tessra::ExitRoutine exitsr_;
};

/// `n` as text of up to 32 characters by the integer code `fmt`. Without one it takes this
/// library's own stored code, at first "I", which `dfmt` replaces: what a caller stores in Tessra
/// does not reach our messages and files.
std::string i2c(int n, std::optional<std::string_view> fmt = {},
                std::optional<std::string_view> dfmt = {});

}  // namespace beamlay
