// Reading takes time and memory in proportion to the data.

#include <string>

#include "beamlay/beamlay.hpp"
#include "targets.hpp"

namespace {

/// Mirrors of one surface, and named lenses that are completed to four, by turns.
tessra::CharArray components(int count) {
  tessra::CharArray data(128);
  for (int i = 0; i < count; i += 2) {
    const std::string n = std::to_string(i);
    data.append("c r, 50*" + n + ", 0, 12.7, 135, rc=500, r=0.99 # Mirror " + n);
    data.append("d t, 50*" + n + ", 100, 12.7, f=200 # Lens " + n);
    data.append("+ t, dm=2");
  }
  return data;
}

void read_components(benchmark::State& state) {
  constexpr double kSurfacesPerComponent = 2.5;
  const auto count = static_cast<int>(state.range(0));
  const tessra::CharArray data = components(count);
  for ([[maybe_unused]] auto iteration : state) {
    state.PauseTiming();
    beamlay::bl_exit();
    beamlay::bl_init({.plot = false, .units = "mm", .prt = "we"});
    // This also hands freed memory back, so that each size starts cold, as in a real run. Otherwise
    // only the small one would find its pages still mapped.
    const bench::MemoryWatch memory;
    state.ResumeTiming();
    beamlay::bl_input(data);
    state.counters["bytes"] = memory.peak_growth() / (kSurfacesPerComponent * count);
  }
}

BENCHMARK(read_components)->Name("read")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

const bench::Ratio ratio("Reading 100,000 / 10,000 components", "read/100000", "read/10000", 15);
const bench::Limit memory("Reading, bytes a surface", "read/100000", "bytes", 2048);

}  // namespace
