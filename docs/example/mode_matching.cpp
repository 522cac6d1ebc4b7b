/*
 * Traces and draws the layout of mode_matching.bld, then prints the waist and the finesse of the
 * cavity found under "M1".
 */
#include <beamlay/beamlay.hpp>
#include <cstdio>

int main() {
  using namespace beamlay;
  bl_init({.pform = "A4_L", .units = "mm", .psout = "mode_matching"});
  bl_frame(0., -60., 900., 60., {.scale = 0.25});
  bl_input("mode_matching.bld");
  bl_trace();
  bl_beam({.bw = 10., .fill = 2});
  bl_surf();

  const CavityData& cavity = cavities(bl_cavity("M1"));
  std::printf("waist %.4f mm, finesse %.0f\n", cavity.w0.t, cavity.fin);
  bl_exit();
}
