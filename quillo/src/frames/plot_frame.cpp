/*
 * Keeps the table of frames and decides whether a frame can be drawn in. A frame starts fresh, is
 * marked invalid through its clip mode when a range check fails, and becomes fresh again in
 * reset_frames.
 */
#include "frames/plot_frame.hpp"

#include <algorithm>
#include <string>

#include "document/state.hpp"

namespace quillo {
namespace {

/// The table is dense, so a stray frame number must not be allowed to fill the memory.
constexpr int kHighestFrameNumber = 1'000'000;

}  // namespace

// A number beyond the table is not skipped, so that required_frame can still report it as missing.
bool is_skipped(const FrameTable& fr, int nf) {
  return nf < 0 || (fr.contains(nf) && fr(nf).clip < 0);
}

bool is_set_up(const FrameTable& fr, int nf) {
  return fr.contains(nf) && !fr(nf).fresh;
}

const PlotFrame& required_frame(const State& state, int nf) {
  if (!is_set_up(state.fr, nf)) state.messages.fatal(missing_frame_text(nf));
  return state.fr(nf);
}

std::string missing_frame_text(int nf) {
  return "A frame #" + i2c(nf) + " has not yet been set up!";
}

PlotFrame& alloc_fr(State& state, int nf) {
  if (state.fr.contains(nf)) return state.fr(nf);
  const PlotFrame fresh{.clip = state.settings.frames.i_clip};
  // The limit is tested first, so a number above it never makes the table grow.
  if (nf > kHighestFrameNumber || !state.fr.try_set_bounds(0, nf, fresh)) {
    state.messages.fatal("(Re)allocation of frame buffer failed!");
  }
  return state.fr(nf);
}

void reset_frames(State& state) {
  constexpr int kMostFramesInAdvance = 1024;
  const FrameDefaults& defaults = state.settings.frames;
  alloc_fr(state, std::clamp(defaults.nfr, 0, kMostFramesInAdvance));
  for (PlotFrame& frame : state.fr) {
    // This also revives frames marked invalid on the page before. The axes keep their old values,
    // which is why fresh must be tested before they are used.
    frame.clip = defaults.i_clip;
    frame.fresh = true;
  }
}

void check_range(PlotFrame& frame, double begin, double end, RangeErrors errors,
                 const Messages& messages) {
  // The difference is absolute, not relative to the values, and a range may run downwards.
  if (std::abs(begin - end) <= kNegligible) {
    messages.error(errors.empty);
    frame.clip = kInvalidFrame;
  }
}

void check_log_range(PlotFrame& frame, double begin, double end, RangeErrors errors,
                     const Messages& messages) {
  if (begin <= kNegligible || end <= kNegligible) {
    messages.error(errors.non_positive);
    frame.clip = kInvalidFrame;
  }
}

bool give_up_if_invalid(const State& state, int nf) {
  const bool invalid = is_skipped(state.fr, nf);
  if (invalid) state.messages.note("     The entire plot of frame " + i2c(nf) + " is skipped.");
  return invalid;
}

double linearised_size(const FrameAxis& axis, std::optional<double> size, const char* non_positive,
                       const Messages& messages) {
  if (!size) return 0.;
  if (!axis.lin && *size <= 0.) messages.fatal(non_positive);
  // A factor of 100 gives 2 decades and 0.1 gives -1, so the result can be negative.
  return axis.linearised(*size);
}

}  // namespace quillo
