// Reads a file of component data, then traces, draws and exports its first beams.

#include <algorithm>
#include <beamlay/beamlay.hpp>
#include <cstdlib>
#include <string_view>

using namespace beamlay;

namespace {

constexpr int kMostBeams = 3;

void draw() {
  bl_beam({.bw = 2., .lc = 1, .fill = 2, .pstep = {0.5, 0.01}});
  bl_beam({.rnfs = 2.});
}

void export_beam(int ib) {
  bl_finesse("", {.ib = ib, .katfile = "fuzz"});
  bl_fx({.ib = ib, .file = "fuzz"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return EXIT_FAILURE;
  const std::string_view file = argv[1];
  const CharArray mirror(
      128, {"p a=r, cc=0., rr=1., n=1", "d @a, 0, 0, 12, c=cc, r=rr, nic=n # M@c0,9", "+ t, dm=5"});

  bl_init({.pform = "A4_L", .units = "mm", .psout = "fuzz"});
  bl_frame(-200., -200., 600., 300., {.scale = 0.3});
  bl_set({.wri = "rs s1 s2 Act cp md Ang R2t w2s pd ph tlt an1 Gp2 lb", .tlt = 2});
  bl_bind("mirror", mirror);
  bl_bind("len", 100.);
  bl_bind("two", 2);

  int nb = 0;
  bl_input(file, {.nb = &nb});
  for (int ib = 1; ib <= std::min(nb, kMostBeams); ++ib) {
    bl_trace({.ib = ib, .file = "fuzz.txt", .surfs = "# save"});
    draw();
    export_beam(ib);
  }
  bl_surf({.fs = 2.});

  // A beam that went through a surface called "save" starts again from there.
  const int read = nb;
  bl_input({.nb = &nb, .rsl = "# save"});
  if (nb > read) bl_trace({.ib = nb});
  bl_beam({.lrs = 3, .cls = 4});
  bl_exit();
}
