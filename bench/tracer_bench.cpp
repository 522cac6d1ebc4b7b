// Users trace inside optimisation loops and with thousands of surfaces.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "beamlay/beamlay.hpp"
#include "targets.hpp"

namespace {

using namespace beamlay;

void start() {
  bl_init({.plot = false, .units = "mm", .prt = "we"});
  bl_set({.wri = "rs s2 x2 y2 ang w0t w2t z2t pw lb", .iprsd = 0, .pstat = false});
}

/// Two rows of mirrors, 100 mm apart, between which a beam advances by 10 mm a segment.
void read_zigzag(int mirrors) {
  std::vector<std::string> lines = {"b 0, 0, 1, ag=84.28940686250037"};
  for (int k = 1; k <= mirrors; ++k) {
    lines.push_back("c r, " + std::to_string(10 * k) +
                    (k % 2 == 1 ? ", 100, 4, ag=90" : ", 0, 4, ag=-90") + " # M>");
  }
  bl_input(CharArray(lines));
}

void zigzag(benchmark::State& state, int mirrors, bool with_table, std::string_view columns = "") {
  const bench::MemoryWatch memory;
  start();
  if (!columns.empty()) bl_set({.wri = columns});
  read_zigzag(mirrors);
  // Changing the name now and then keeps the files from growing.
  int rows = 0;
  for ([[maybe_unused]] auto iteration : state) {
    bl_reset();
    rows = (rows + mirrors) % 200'000;
    bl_trace({.file = !with_table ? "" : rows < 100'000 ? "zigzag1.txt" : "zigzag2.txt"});
  }
  state.SetItemsProcessed(state.iterations() * mirrors);
  state.counters["MB"] = memory.peak() / 1e6;
  bl_exit();
}

void cavity_rounds(benchmark::State& state) {
  start();
  bl_input({"b 0, 0, 0.5", "c c(r)ts(t)r, 100, 0, 10, rc=1000, r=0.9, nic=1 # M1",
            "c str, 600, 0, 10, rc=-2000, r=0.99 # M2"});
  const auto round = [] {
    bl_reset();
    bl_trace({.surfs = "# M2"});
  };
  round();
  const bench::MemoryWatch memory;
  for ([[maybe_unused]] auto iteration : state) round();
  state.counters["kB"] = memory.peak_growth() / 1e3;
  bl_exit();
}

void one_snprintf(benchmark::State& state) {
  std::array<char, 64> text{};
  double x = 0.;
  for ([[maybe_unused]] auto iteration : state) {
    x = x < 3000 ? x + 3.1 : -100.;
    benchmark::DoNotOptimize(std::snprintf(text.data(), text.size(), "%.2f", x));
  }
}

BENCHMARK_CAPTURE(zigzag, , 100, true)->Name("trace/table/100");
BENCHMARK_CAPTURE(zigzag, , 10'000, true)->Name("trace/table/10000");
BENCHMARK_CAPTURE(zigzag, , 100, false)->Name("trace/quiet/100");
BENCHMARK_CAPTURE(zigzag, , 100, true, "x2_12 y2_12 ang_12 w2t_12 pw_12 lb")->Name("trace/row/100");
BENCHMARK(cavity_rounds)->Name("trace/cavity")->Iterations(100'000);
BENCHMARK(one_snprintf)->Name("trace/snprintf");

const bench::Ratio scaling("Segment among 10,000 / 100 mirrors", "trace/table/10000",
                           "trace/table/100", 5);
const bench::Limit footprint("Process with 10,000 mirrors, MB", "trace/table/10000", "MB", 50);
const bench::Ratio quiet("Segment without tables / snprintf", "trace/quiet/100", "trace/snprintf",
                         10);
// Most of a row's cost is the writing of its numbers; it once took 5 times its segment's trace.
const bench::Increase row("Row of five 12-digit numbers and a label / its segment's trace",
                          "trace/row/100", "trace/quiet/100", 4);
// One leaked block a round would make 3 MB. A little growth comes from pages touched anew.
const bench::Limit growth("Growth in 100,000 traces, kB", "trace/cavity", "kB", 500);

}  // namespace
