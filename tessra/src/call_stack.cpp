#include "tessra/call_stack.hpp"

#include <algorithm>

#include "state.hpp"
#include "tessra/clock.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace tessra {
namespace {

constexpr std::size_t kMostListWords = 5;
constexpr std::size_t kListWordLength = 16;

bool is_listed(std::string_view name, std::string_view list) {
  std::vector<std::string_view> words = split_words(list, " ,");
  words.resize(std::min(words.size(), kMostListWords));
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
    return c2u(name).find(c2u(word.substr(0, kListWordLength))) != std::string::npos;
  });
}

std::string seconds_text(double seconds) {
  return r2c(seconds, "F6.3") + " sec";
}

void print_routines(const UsageStatistics& statistics, std::optional<std::string_view> list) {
  msg(Level::note, "\\\\ Subroutine or function name      calls        time");
  for (const RoutineUsage& usage : statistics.routines) {
    if (list && !is_listed(usage.name, *list)) continue;
    msg(Level::note, " " + padded(usage.name, kRoutineNameLength) + i2c(usage.calls, "I6") + "  " +
                         seconds_text(usage.seconds));
  }
}

}  // namespace

void saft(std::string_view name, const SaftOptions& options) {
  CallChain& chain = state().call_chain;
  if (options.timing) chain.set_timing(*options.timing);
  chain.push(name);
  if (options.reset) chain.reset();
}

void saft(const SaftOptions& options) {
  CallChain& chain = state().call_chain;
  chain.pop();
  if (options.timing) chain.set_timing(*options.timing);
  if (options.reset) chain.reset();
}

CallScope::CallScope(std::string_view name) {
  CallChain& chain = state().call_chain;
  outer_depth_ = chain.depth();
  resets_ = chain.resets();
  chain.push(name);
}

CallScope::~CallScope() {
  CallChain& chain = state().call_chain;
  if (chain.resets() != resets_) return;
  while (chain.depth() > outer_depth_) chain.pop();
}

void sf_usage(std::optional<std::string_view> list) {
  const std::optional<UsageStatistics> statistics = state().call_chain.take_statistics();
  if (!statistics) {
    msg(Level::error, "No information about subroutine or function usage available!");
    return;
  }
  if (!list || !is_blank(*list)) print_routines(*statistics, list);
  msg(Level::note, " Total time:   " + seconds_text(clock_seconds() - statistics->start));
}

}  // namespace tessra
