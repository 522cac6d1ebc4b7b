// Reads a defaults file, then draws one of everything that its values reach.

#include <array>
#include <cstdlib>
#include <quillo/quillo.hpp>

using namespace quillo;

int main(int argc, char** argv) {
  if (argc != 2) return EXIT_FAILURE;
  constexpr std::array values = {1., 20., 5., 90.};

  // The output name is ours, or the fuzzer would write files wherever it likes.
  ps_init({.deffile = argv[1], .fileout = "fuzz"});
  ps_frame(1, 0., 1., 100., 100., {.logy = true, .ax = "XxYy", .glp = 1});
  ps_plot(1, values.size(), {.x = values, .y = values});
  ps_text(1, "a_{b^{c_d}} \\sqrt{2}", {.xu = 50., .yu = 10., .al = "c"});
  ps_arc(1, {.x = 50., .y = 10., .r = 5.});
  ps_arrow(1, 5., {.x = 60., .y = 50., .lsh = 20.});
  ps_init();
  ps_exit();
}
