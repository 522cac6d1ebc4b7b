#pragma once

#include "drawing/beam_style.hpp"
#include "drawing/document.hpp"

namespace beamlay {

/// Pages that show a beam growing by one segment each, and a last one with all of it. They are
/// written later, so that they can repeat what is drawn after the series has been asked for.
class StepwiseSeries {
 public:
  /// `cls` is the colour of the newest segment. What `groups` holds so far goes under the beam.
  StepwiseSeries(BeamStyle style, int cls, const Groups& groups);

  bool pending() const { return pending_; }

  /// Begins a page with the layout and the beam up to its next segment. Of `page` the least power
  /// and the planes count. No group may be open.
  void write_page(BeamPage page, const Scene& scene, Document& document);

  /// Writes all pending pages, each with what was drawn after the series began on top.
  void finish(const Scene& scene, Document& document);

 private:
  BeamStyle style_;
  int cls_;
  int nudo_bs_;  ///< The last user object under the beam.
  int ilrs_;     ///< The newest segment of the page written last.
  bool pending_ = true;
};

}  // namespace beamlay
