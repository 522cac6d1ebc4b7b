// Typesets the content of a file as marked-up text, in each of the ways that treat it differently.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <quillo/quillo.hpp>
#include <string>

using namespace quillo;

int main(int argc, char** argv) {
  if (argc != 2) return EXIT_FAILURE;
  std::ifstream file(argv[1], std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});

  ps_init({.fileout = "fuzz", .title = text, .pid = text});
  ps_frame(1, 0., 0., 10., 10.);
  ps_text(1, text, {.xu = 1., .yu = 9., .ep = text});
  ps_text(1, text, {.xu = 5., .yu = 7., .al = "c", .bm = 0.3, .blw = 0.2});
  ps_text(1, text, {.xu = 5., .yu = 5., .al = "t", .ang = 0.5, .lw = 0.1, .fill = 2});
  ps_text(1, literal_markup(text), {.xu = 9., .yu = 3., .al = "r"});
  ps_axis({.nf = 1, .tlt = text, .ptl = {2., 8.}, .title = text, .unit = text, .ax = "X"});
  ps_exit();
}
