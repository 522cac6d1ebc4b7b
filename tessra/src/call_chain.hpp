#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

inline constexpr std::size_t kRoutineNameLength = 32;

struct RoutineUsage {
  std::string name;
  int calls = 0;
  double seconds = 0.;
};

struct UsageStatistics {
  double start = 0.;                   ///< The clock when timing was first switched on, in seconds.
  std::vector<RoutineUsage> routines;  ///< In the order of their first completed call.
};

/// The stack of routine names, and the time spent under each name.
class CallChain {
 public:
  void push(std::string_view name);
  void pop();
  void reset();
  void set_timing(bool on);
  /// Hands over the statistics, if there are any, and switches timing off.
  std::optional<UsageStatistics> take_statistics();

  [[nodiscard]] std::size_t depth() const { return calls_.size(); }
  [[nodiscard]] std::size_t resets() const { return resets_; }
  /// The names on the stack, innermost first.
  [[nodiscard]] std::vector<std::string_view> names() const;

 private:
  struct Call {
    std::array<char, kRoutineNameLength> characters{};
    std::size_t length = 0;
    std::optional<double> start;  // The clock at the push, if timing was on.

    [[nodiscard]] std::string_view name() const;
  };

  void count(const Call& call);

  std::vector<Call> calls_;
  std::size_t resets_ = 0;
  bool timing_ = false;
  std::optional<UsageStatistics> statistics_;  // Always there while timing is on.
};

}  // namespace tessra
