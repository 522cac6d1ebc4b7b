// Noise gives the most segments that a grid can hold: about two to a cell, in many small polygons
// and a few that wind across the whole field.

#include <random>
#include <vector>

#include "quillo/quillo.hpp"
#include "targets.hpp"

namespace {

void contour_of_noise(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 random(1);
  std::uniform_real_distribution<double> uniform;
  std::vector<double> z(static_cast<std::size_t>(n) * n);
  for (double& value : z) value = uniform(random);

  for ([[maybe_unused]] auto iteration : state) {
    quillo::ps_init({.fileout = "noise"});
    quillo::ps_frame(1, 0., 0., 1., 1.);
    quillo::ps_contour(1, n, n, z, {0.5});
    quillo::ps_exit();
  }
}

BENCHMARK(contour_of_noise)->Name("contour")->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

const bench::Ratio ratio("Contour of noise, 1000 x 1000 / 250 x 250", "contour/1000", "contour/250",
                         30);

}  // namespace
