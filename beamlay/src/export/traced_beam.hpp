#pragma once

#include <optional>
#include <string_view>

#include "model/messages.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "model/trace_records.hpp"

namespace beamlay {

/// The records that an export reads.
struct ExportSource {
  const Model& model;
  const TraceRecords& trace;
  const Settings& settings;
  const Messages& messages;
};

/// The amplitude reflectance and transmittance that a beam meets at a surface.
struct Coefficients {
  Complex r;
  Complex t;
};

/// A range of the ray segments of one initial beam, as the exports see it. `m` is a segment's
/// number throughout.
class TracedBeam {
 public:
  /// Segments `frs` to `lrs` of beam `ib`, by default its latest trace. When there are none to be
  /// had, an error says that `routine` is skipped.
  static std::optional<TracedBeam> select(const ExportSource& source, std::string_view routine,
                                          int ib, std::optional<int> frs, std::optional<int> lrs);

  const Model& model() const { return source_.model; }
  const Settings& settings() const { return source_.settings; }
  const Messages& messages() const { return source_.messages; }

  int number() const { return ib_; }
  int first() const { return range_.first; }
  int last() const { return range_.last; }
  /// The last segment of the trace, which may go on behind the range.
  int end_of_trace() const;

  const RaySegment& segment(int m) const { return source_.trace.rs(m); }
  const Surface& end_surface(int m) const { return model().sf(segment(m).s2); }
  /// A round trip follows the segment that entered its cavity, not the cavity's test ray.
  int parent(int m) const { return segment(m).par < 0 ? m - 1 : segment(m).par; }
  /// The action by which the next segment continues this one; none when the path ends here.
  std::optional<Action> next_action(int m) const;
  /// The cavity that the segment enters at its end; 0: none.
  int cavity_entered(int m) const;

  double refractive_index(int m) const;
  /// In length units, with the distance that action v adds at its end.
  double length(int m) const;
  /// By how much the normal at the segment's end point is turned back from that at the apex.
  double normal_offset(int m) const;
  /// The segment's direction against the normal at its end point, in radians and not reduced.
  double incidence(int m) const;
  /// What the end surface does to the segment under `action`; on a grating, in that action's order.
  Coefficients coefficients(int m, const Action& action) const;

 private:
  TracedBeam(const ExportSource& source, int ib, SegmentRange range)
      : source_(source), ib_(ib), range_(range) {}

  ExportSource source_;
  int ib_;
  SegmentRange range_;
};

}  // namespace beamlay
