/*
 * Grid problems are only reported through the state's messages, leaving the caller to skip its
 * work, whereas a bad cut is fatal.
 */
#include "charts/argument_checks.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "document/state.hpp"

namespace quillo {

bool check_holds_grid(const State& state, std::string_view name, std::size_t size, int nx, int ny) {
  // Widened before multiplying, as 65536 by 65536 overflows int; the clamp keeps negative counts
  // from becoming huge unsigned ones.
  const std::uint64_t needed = static_cast<std::uint64_t>(std::max(nx, 1)) * std::max(ny, 1);
  if (size >= needed) return true;
  state.messages.error("Array '" + std::string(name) + "' holds " + std::to_string(size) +
                       " elements instead of " + std::to_string(needed) + "!  Skipped.");
  return false;
}

void report_empty_grid(const State& state, int nx, int ny) {
  state.messages.error("Illegal grid size nx = " + i2c(nx) + ", ny = " + i2c(ny) + "!  Skipped.");
}

void require_cut_fraction(const State& state, double cut) {
  // NaN fails both comparisons, so it is fatal too.
  if (cut >= 0. && cut < 1.) return;
  state.messages.fatal("Argument cut = " + state.out.r2c(cut) + "!  It should be 0. <= cut < 1.");
}

}  // namespace quillo
