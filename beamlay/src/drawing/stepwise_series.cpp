/*
 * Writes the pages of a growing beam, replaying the user objects below it, drawing the beam afresh
 * and, in `finish`, replaying the later objects on top.
 */
#include "drawing/stepwise_series.hpp"

#include <utility>

#include "drawing/beam_drawing.hpp"
#include "quillo/document.hpp"
#include "quillo/output.hpp"

namespace beamlay {

// The group still open gets its number only when it closes, hence the + 1.
StepwiseSeries::StepwiseSeries(BeamStyle style, int cls, const Groups& groups)
    : style_(std::move(style)), cls_(cls), nudo_bs_(groups.nudo() + 1), ilrs_(style_.frs - 1) {}

void StepwiseSeries::write_page(BeamPage page, const Scene& scene, Document& document) {
  // With segments 1 to 3 the pages end at 1, 2, 3 and 3 again; the last has no highlight and ends
  // the series.
  pending_ = ilrs_ < style_.lrs;
  if (pending_) ++ilrs_;
  page.last = ilrs_;
  page.cls = pending_ ? cls_ : -1;

  quillo::ps_out({"GS showpage GR"}, {.eor = true});
  quillo::ps_out({"%%Page: " + i2c(ilrs_), i2c(++document.npg)}, {.eor = true});
  quillo::ps_count_page();
  quillo::ps_out({"QUpid XO"});
  Groups::replay(1, nudo_bs_);
  draw_beam(style_, page, scene, document.groups);
  if (!pending_) style_.steps.release();
}

void StepwiseSeries::finish(const Scene& scene, Document& document) {
  while (pending_) {
    write_page({}, scene, document);
    Groups::replay(nudo_bs_ + 1, document.groups.nudo());
  }
}

}  // namespace beamlay
