/*
 * Turns the options of a beam drawing into the style and page choices that the drawing code reads.
 * Defaults come from the settings, the model and the trace records, so the beam must have been
 * chosen before.
 */
#include "drawing/beam_style.hpp"

#include <algorithm>

namespace beamlay {
namespace {

constexpr double kNumberFontSize = 3.;  // Page mm.

}  // namespace

BeamStyle beam_style(const BlBeamOptions& options, const Scene& scene) {
  const TraceRecords& records = scene.records;
  const std::optional<int> lc = options.lc > kUnset ? std::optional(options.lc) : std::nullopt;
  // A negative lc gives 0 here but stays negative in the style, where it hides the axis line.
  // Without lc, a fill of 5 gives 5 and a fill of -1 gives 1.
  const int ic = lc ? std::max(*lc, 0) : std::max(options.fill, 1);
  // Either a size or a colour asks for numbers, and the missing one gets its default: size 3 or
  // colour 1.
  const bool numbered = options.rnfs > 0 || options.rnci.value_or(-1) >= 0;
  // The last segment is kept within those recorded: with irn at 12, an lrs of 0 or 20 gives 12,
  // and 5 stays 5.
  return {.bw = options.bw,
          .lc = lc,
          .ic = ic,
          .lp = options.lp,
          .lw = std::abs(options.lw.value_or(scene.settings.style.lwcs)),
          .fill = options.fill,
          .styled = lc || options.lp >= 0 || options.lw.value_or(-1.) >= 0,
          .steps = {options.pstep, options.cstep, options.fill >= 0 ? options.fill : ic,
                    scene.messages},
          .rnfs = numbered && options.rnfs <= 0 ? kNumberFontSize : options.rnfs,
          .rnci = numbered ? options.rnci.value_or(1) : -1,
          .frm = options.frm,
          .frs = std::max(options.frs.value_or(scene.model.bm(records.ib_).seg.first), 1),
          .lrs = options.lrs < 1 ? records.irn : std::min(options.lrs, records.irn)};
}

BeamPage beam_page(const BlBeamOptions& options) {
  const auto names = [&](std::string_view letters) {
    // One letter in either case is enough, so "Ts" selects both planes and an empty string
    // neither.
    return options.planes.find_first_of(letters) != std::string_view::npos;
  };
  return {.cls = options.cls, .pmin = options.pmin, .planes = {names("tT"), names("sS")}};
}

}  // namespace beamlay
