// A curve of a million points, against the least that any writer of them must do.

#include <cmath>
#include <cstdio>
#include <vector>

#include "quillo/quillo.hpp"
#include "targets.hpp"

namespace {

constexpr int kPointCount = 1'000'000;

/// A signal that swings across the frame from point to point, so that no move is a short number.
struct Curve {
  std::vector<double> x, y;

  Curve() : x(kPointCount), y(kPointCount) {
    for (int i = 0; i < kPointCount; ++i) {
      x[i] = 2000. * i / kPointCount;
      y[i] = 700. + 700. * std::sin(1e-5 * i * i);
    }
  }
};

void with_ps_plot(benchmark::State& state) {
  const Curve curve;
  const bench::MemoryWatch memory;
  for ([[maybe_unused]] auto iteration : state) {
    quillo::ps_init({.fileout = "curve"});
    quillo::ps_frame(1, 0., 0., 2000., 1400.);
    quillo::ps_plot(1, kPointCount, {.x = curve.x, .y = curve.y});
    quillo::ps_exit();
  }
  state.counters["bytes"] = memory.peak_growth() / kPointCount;
}

void with_fprintf(benchmark::State& state) {
  const Curve curve;
  for ([[maybe_unused]] auto iteration : state) {
    std::FILE* const file = std::fopen("curve.txt", "w");
    if (file == nullptr) return state.SkipWithError("Cannot open curve.txt");
    for (int i = 0; i < kPointCount; ++i) std::fprintf(file, "%.2f %.2f\n", curve.x[i], curve.y[i]);
    std::fclose(file);
  }
}

BENCHMARK(with_ps_plot)->Name("point_plot/ps_plot")->Unit(benchmark::kMillisecond);
BENCHMARK(with_fprintf)->Name("point_plot/fprintf")->Unit(benchmark::kMillisecond);

const bench::Ratio ratio("ps_plot / fprintf", "point_plot/ps_plot", "point_plot/fprintf", 1);
const bench::Limit memory("ps_plot, bytes a point", "point_plot/ps_plot", "bytes", 64);

}  // namespace
