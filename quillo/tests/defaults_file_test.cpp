/*
 * Small files with groups of the form &defaults ... / are written and read back to show which
 * settings they reach. The first two tests hand a fresh State and DefaultsNames to get_defs; the
 * other two go through ps_init, so that options and error handling take part.
 */
#include "document/defaults_file.hpp"

#include <cstdio>

#include "quillo/quillo.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"
#include "tessra/message.hpp"

namespace quillo {
namespace {

using support::write_file;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(DefaultsFile, EveryKeyReachesItsSetting) {
  const std::string long_text(100, 'x');
  // Apart from an and punit, the numbers differ from key to key, so a value that lands in the
  // wrong setting fails a comparison below. With punit=1 the lengths arrive as written.
  write_file("all.def",
             "&defaults an=1 bbox=2,3,4,5 bkgd=6 clip=7 ex_tln=8 ex_tlg=9 fi=10 fi_ax=11 frac=12 "
             "fs=13 fs_at=14 fs_tl=15 gnmax=16 ps_unit=17 lw=18 lw_ax=19 wd_ar=20 sg_ar=21 nfrm=22 "
             "rot90=23 psize=24,25 ssrf=26 tm=27 punit=1 xbl=28 ybl=29 xlen=30 ylen=31 u_norm=32 "
             "u_werm=33 fn=' ' pform=' a4_l' for='me' fileout=' " +
                 long_text + "' pid='" + long_text + "' /");
  State state;
  DefaultsNames names;
  get_defs(state, "all.def", names);

  const auto& [units, axes, markup, arrows, frames, i_for, i_pid] = state.settings;
  const Paper& paper = state.paper;
  const Pen& pen = state.graphics.pen;
  EXPECT_THAT(
      (std::vector{axes.i_an, paper.p_bkgd, frames.i_clip, axes.ex_tln, axes.ex_tlg, pen.font.cfi,
                   axes.i_fiax, state.out.frac(), markup.gnmax, frames.nfr, axes.i_tm,
                   tessra::message_units().u_norm, tessra::message_units().u_werm}),
      ElementsAre(1, 6, 7, 8, 9, 10, 11, 12, 16, 22, 27, 32, 33));
  EXPECT_THAT((std::vector{pen.font.cfs, axes.i_fsat, axes.i_fstl, units.i_unit, pen.clw,
                           axes.i_lwax, arrows.wd_ar, arrows.sg_ar, markup.ssrf, frames.f_posi.xbl,
                           frames.f_posi.ybl, frames.f_posi.xlen, frames.f_posi.ylen}),
              ElementsAre(13, 14, 15, 17, 18, 19, 20, 21, 26, 28, 29, 30, 31));
  EXPECT_THAT(paper.bb, ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(paper.p_size, ElementsAre(24, 25));
  // The paper format loses its leading blank and turns to upper case; the other texts stay as
  // written, and 100 characters show that neither long one is cut.
  EXPECT_THAT((std::vector{names.pform, i_for, state.document.psfile, i_pid}),
              ElementsAre("A4_L", "me", long_text, long_text));
}

TEST(DefaultsFile, LengthsAreInTheUnitAtTheStartOfTheirGroup) {
  write_file("cm.def", "&defaults punit=10, lw=0.5, bbox(3)=200 /\n&defaults fs=0.5 /");
  State state;
  DefaultsNames names;
  get_defs(state, "cm.def", names);
  // The first group starts in millimetres, and its own punit=10 does not apply to reading it: 0.5
  // mm is held as 0.5 / 10 = 0.05 of the new unit. The second group starts in that unit, so its
  // 0.5 stays 0.5.
  EXPECT_DOUBLE_EQ(state.graphics.pen.clw, 0.05);
  EXPECT_DOUBLE_EQ(state.paper.bb[2], 20.);
  EXPECT_DOUBLE_EQ(state.graphics.pen.font.cfs, 0.5);
  EXPECT_DOUBLE_EQ(state.gsf(), 100.);
}

TEST(DefaultsFile, StandardInputAndOptionsWinOverTheHomeFile) {
  write_file("quillo.def", "&defaults fn='hb', lw=1, for='home', fileout='home', fi_ax=5 /");
  write_file("input", "&defaults fi=3, lw=2, for='input', pid='\\odot' /");
  ASSERT_TRUE(std::freopen("input", "r", stdin));
  // The name home.ps shows that quillo.def is read even when "*" asks for standard input. Later
  // sources win, so lw=2 gives 20. LW, but the font name hb, font 10, holds against the later
  // fi=3.
  ps_init({.deffile = "*", .for_ = "option"});
  ps_exit();
  EXPECT_THAT(support::read_file("home.ps"), AllOf(HasSubstr("%%For: option"), HasSubstr("20. LW"),
                                                   HasSubstr("10 50. SF"), HasSubstr("9 RE")));
  EXPECT_TRUE(support::runs_cleanly("home.ps"));
}

TEST(DefaultsFile, BadGroupsAreFatal) {
  for (const std::string group : {"lww = 1 /", "punit = 0 /", "ps_unit = -1 /"}) {
    write_file("bad.def", "&defaults " + group);
    EXPECT_FATAL(ps_init({.deffile = "bad.def"}),
                 "Occured while reading the defaults file bad.def");
  }
}

}  // namespace
}  // namespace quillo
