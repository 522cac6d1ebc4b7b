#include <beamlay/beamlay.hpp>
#include <string>

#include "targets.hpp"

namespace {

using namespace beamlay;

/// The contours of a beam that goes up and down between two rows of mirrors.
void contours(benchmark::State& state) {
  const int mirrors = static_cast<int>(state.range(0));
  CharArray layout(80, {"b 0, 0, 1, 45"});
  for (int k = 1; k <= mirrors; ++k) {
    layout.append("c r, " + std::to_string(20 * k) + (k % 2 ? ", 20, 9, 90" : ", 0, 9, -90"));
  }
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    bl_init({.units = "mm", .psout = "contours", .prt = ""});
    bl_set({.lambda = 1e-6});  // Keeps the beam narrow all the way.
    bl_frame(0., -5000., 20. * mirrors + 10, 5000., {.scale = 10. / mirrors, .ax = ""});
    bl_input(layout);
    bl_trace();
    state.ResumeTiming();
    bl_beam({.bw = 1., .lc = 1, .fill = 2});
    state.PauseTiming();
    bl_exit();
    state.ResumeTiming();
  }
}
BENCHMARK(contours)->Arg(1000)->Arg(10000)->Iterations(3);

const bench::Ratio linear("Contours of 10,000 / 1,000 segments", "contours/10000", "contours/1000",
                          15);

}  // namespace
