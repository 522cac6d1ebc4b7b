// Defining colours without an index takes time in proportion to their number.

#include "quillo/quillo.hpp"
#include "targets.hpp"

namespace {

void define_colors(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for ([[maybe_unused]] auto iteration : state) {
    quillo::ps_init({.fileout = "colors"});
    for (int i = 0; i < count; ++i) {
      const double shade = static_cast<double>(i) / count;
      benchmark::DoNotOptimize(quillo::set_color({.rgb = {{shade, 0.5, 1. - shade}}}));
    }
    // Each run starts again from the table of a new process.
    quillo::ps_exit({.dealloc = true});
  }
}

BENCHMARK(define_colors)->Name("colors")->Arg(4'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

const bench::Ratio ratio("Defining 40,000 / 4,000 colours without an index", "colors/40000",
                         "colors/4000", 15);

}  // namespace
