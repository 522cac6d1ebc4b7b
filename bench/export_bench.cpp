// Both exports take time in proportion to the ray segments.

#include <string>

#include "beamlay/beamlay.hpp"
#include "targets.hpp"

namespace {

/// Traces a staircase of Mach-Zehnder interferometers, so that the exports have to look up splits,
/// interferences and ports all the way.
void trace_staircase(int segments) {
  constexpr int kSegmentsPerStage = 6;
  tessra::CharArray data(128, {"b -100, 0, w=1"});
  for (int stage = 0; stage < segments / kSegmentsPerStage; ++stage) {
    data.append("o " + std::to_string(200 * stage) + ", " + std::to_string(100 * stage));
    data.append("c s(t)r, 0, 0, 10, -45");
    data.append("c r, 0, 100, 10, 135");
    data.append("c r, 100, 0, 10, -45");
    data.append("c i(tr)s(t)r, 100, 100, 10, -45");
    data.append("c d, 100, 150, 10, 90");
  }
  beamlay::bl_exit();
  beamlay::bl_init({.plot = false, .units = "mm", .prt = "e"});
  beamlay::bl_input(data);
  beamlay::bl_trace();
}

void export_finesse(benchmark::State& state) {
  trace_staircase(static_cast<int>(state.range(0)));
  for ([[maybe_unused]] auto iteration : state) beamlay::bl_finesse("");
}

void export_fresnix(benchmark::State& state) {
  trace_staircase(static_cast<int>(state.range(0)));
  for ([[maybe_unused]] auto iteration : state) beamlay::bl_fx();
}

BENCHMARK(export_finesse)->Name("finesse")->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(export_fresnix)->Name("fresnix")->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

const bench::Ratio finesse("FINESSE file of 10,000 / 1,000 segments", "finesse/10000",
                           "finesse/1000", 15);
const bench::Ratio fresnix("Fresnix program of 10,000 / 1,000 segments", "fresnix/10000",
                           "fresnix/1000", 15);

}  // namespace
