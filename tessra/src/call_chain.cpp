#include "call_chain.hpp"

#include <algorithm>
#include <utility>

#include "tessra/clock.hpp"
#include "tessra/text.hpp"

namespace tessra {

std::string_view CallChain::Call::name() const {
  return trim_right({characters.data(), length});
}

void CallChain::push(std::string_view name) {
  Call& call = calls_.emplace_back();
  call.length = name.copy(call.characters.data(), call.characters.size());
  if (timing_) call.start = clock_seconds();
}

void CallChain::pop() {
  if (calls_.empty()) return;
  if (timing_) count(calls_.back());
  calls_.pop_back();
}

void CallChain::reset() {
  calls_.clear();
  ++resets_;
}

void CallChain::set_timing(bool on) {
  timing_ = on;
  if (on && !statistics_) statistics_ = UsageStatistics{clock_seconds(), {}};
}

std::optional<UsageStatistics> CallChain::take_statistics() {
  timing_ = false;
  return std::exchange(statistics_, std::nullopt);
}

std::vector<std::string_view> CallChain::names() const {
  std::vector<std::string_view> names;
  for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) names.push_back(call->name());
  return names;
}

// A call that began before timing was switched on counts, but adds no time.
void CallChain::count(const Call& call) {
  std::vector<RoutineUsage>& routines = statistics_->routines;
  auto usage = std::find_if(routines.begin(), routines.end(),
                            [&](const RoutineUsage& known) { return known.name == call.name(); });
  if (usage == routines.end()) usage = routines.insert(usage, {std::string(call.name())});
  ++usage->calls;
  if (call.start) usage->seconds += clock_seconds() - *call.start;
}

}  // namespace tessra
