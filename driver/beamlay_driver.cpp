// Traces and draws the bench of refl_qpd_sled.bld, which must lie in the working folder.

#include <beamlay/beamlay.hpp>

using namespace beamlay;

namespace {

constexpr int kLineLength = 128;

CharArray table_and_beam() {
  CharArray bld = CharArray::blank(kLineLength, 100);
  bld.set(2, "i refl_qpd_sled.bld, 0.0, 0.0, 0.0 # Table>>@");
  bld.set(51, "b 0.0,  38.0,  2.1, 0.0, 0. # REFL beam");
  return bld;
}

/// A two-inch mirror with the action string `a`, the curvature `cc` and the reflectance `rr`.
CharArray mirror() {
  return CharArray(kLineLength, {"p a=str, cc=0., rr=1.0",
                                 "d @a,  0.,  0.,  rd=25.4,  ag=0., c=cc, r=rr #Mirror@lc9,-7",
                                 " +  t,  dx=9.5, da=180.0"});
}

/// A half-silvered mirror in a housing with a bore.
CharArray tip_tilt() {
  return CharArray(kLineLength,
                   {"p a=str, cc=0.", "d  str, 0.0, 0.0, rd=25.4 # TipTilt", "+  t, dm=9.0, da=180",
                    "d  h, -26., 0.,  rd= 62, icc=13", "+  h, dm=90.0, da=180",
                    "h  h, -26., 0., rd=25.4", "+  h, dm=90.0, rd=25.4", ""});
}

}  // namespace

int main() {
  const CharArray bld = table_and_beam();
  const CharArray mir = mirror();
  const CharArray tt = tip_tilt();

  bl_init({.pform = "LETTER_L", .units = "mm", .prt = "nwe"});
  bl_frame(-100., -150., 600., 150., {.xbl = 25., .ybl = 25., .scale = 0.3, .glp = 0});
  bl_set({.pri = "rs s1 s2 act x1 y1 x2 y2 rd  w1t w2t lb",
          .wri = "rs x1 y1 x2 y2  Gp1 Gp2 lb",
          .rix = {1.44963},
          .fslb = 2.,
          .ipctl = 0,
          .mct = 2,
          .pstat = false,
          .nice = 1});
  bl_bind("mirror", mir);
  bl_bind("tt", tt);
  bl_input(bld);
  bl_trace({.ib = 1, .file = "ham1_REFL_QPD.txt"});

  bl_beam({.bw = 3., .fill = quillo::set_color({.rgb = {{1., 0.8, 0.8}}})});
  bl_beam({.bw = 2., .fill = quillo::set_color({.rgb = {{1., 0.6, 0.6}}})});
  bl_beam({.bw = 1., .fill = 2});
  bl_beam({.bw = 0., .lc = 1, .lp = 5, .lw = 0.2});
  bl_surf();
  bl_reset();
  bl_exit();
}
