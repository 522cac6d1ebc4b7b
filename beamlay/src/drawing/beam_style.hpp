#pragma once

#include <optional>

#include "beamlay/drawing.hpp"
#include "drawing/power_steps.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "model/trace_records.hpp"

namespace beamlay {

/// How one call of bl_beam() draws, with its defaults filled in. A stepwise series keeps it.
struct BeamStyle {
  double bw = 0.;         ///< Beam radii of the contour; 0: the axis.
  std::optional<int> lc;  ///< Line colour as given.
  int ic = 1;             ///< The colour of the axis.
  int lp = -1;            ///< Dash pattern; negative: the usual one.
  double lw = 0.;         ///< Line width in page mm.
  int fill = -1;          ///< Colour of the contours' area; negative: none.
  bool styled = false;    ///< Something was said about lines, so filled contours get them too.
  PowerSteps steps;
  double rnfs = 0.;  ///< Font size of the segment numbers, in page mm.
  int rnci = -1;     ///< Their colour; negative: none are shown.
  int frm = 0;       ///< The only frame; 0: all.
  int frs = 1;       ///< The first segment.
  int lrs = 0;       ///< The last segment.
};

/// What may change from page to page of a stepwise series.
struct BeamPage {
  int last = 0;                            ///< The last segment shown.
  int cls = -1;                            ///< Its own colour; negative: none.
  double pmin = 0.;                        ///< The least power shown, in watts.
  PerPlaneOf<bool> planes = {true, true};  ///< Whose waists are marked.
};

/// What a beam is drawn from.
struct Scene {
  const Model& model;
  const TraceRecords& records;
  const Settings& settings;
  const Messages& messages;
};

BeamStyle beam_style(const BlBeamOptions& options, const Scene& scene);

/// The page that `options` ask for, but for its last segment.
BeamPage beam_page(const BlBeamOptions& options);

}  // namespace beamlay
