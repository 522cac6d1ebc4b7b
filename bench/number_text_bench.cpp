// Every number of every drawing is written by r2c(x, "F*2").

#include <array>
#include <cstdio>
#include <vector>

#include "targets.hpp"
#include "tessra/tessra.hpp"

namespace {

// Neither benchmark sets an item count, so a time covers the whole batch of values. Both write the
// same batch, which cancels in the ratio.
template <class Write>
void write_page_coordinates(benchmark::State& state, Write write) {
  const std::vector<double> values = tessra::vector(1000, -100., {.end = 3000.});
  for ([[maybe_unused]] auto iteration : state) {
    for (const double x : values) write(x);
  }
}

void with_r2c(benchmark::State& state) {
  write_page_coordinates(state, [](double x) { benchmark::DoNotOptimize(tessra::r2c(x, "F*2")); });
}

void with_snprintf(benchmark::State& state) {
  // The buffer is set up once, outside the timed loop.
  std::array<char, 64> text{};
  write_page_coordinates(state, [&](double x) {
    benchmark::DoNotOptimize(std::snprintf(text.data(), text.size(), "%.2f", x));
  });
}

BENCHMARK(with_r2c)->Name("number_text/r2c");
BENCHMARK(with_snprintf)->Name("number_text/snprintf");

// A bound of 1 means that r2c may take no longer than snprintf.
const bench::Ratio ratio("r2c / snprintf", "number_text/r2c", "number_text/snprintf", 1);

}  // namespace
