// A beam goes round a cavity several times. The first pass measures the round trip. With test
// cycles a second pass starts beside it and a third is tilted against it, which yields the
// eigenray; these three are repeated from there. The last pass carries the enhanced beam. Each pass
// takes the place of the one before: it gets its segment numbers and finds the layout as that found
// it.
#pragma once

#include <map>
#include <optional>

#include "tessra/array.hpp"
#include "tracer/branches.hpp"
#include "tracer/cavity_evaluation.hpp"
#include "tracer/segment_tables.hpp"
#include "tracer/waiting_beams.hpp"

namespace beamlay {

/// A segment that is about to leave a surface.
struct Departure {
  int irn = 0;  ///< Its number.
  RaySegment segment;
  Point start;
};

/// All but the last are test passes.
enum class Pass { first, second, third, last };

/// A cavity that the beam is in.
struct NestedCavity {
  int icav = 0;
  Pass state = Pass::first;
  bool repeats = true;  ///< It is evaluated; else the beam goes round just once.
  int ntc = 0;          ///< Repetitions of the test passes so far.

  // What each pass starts from.
  std::optional<Departure> first{};  ///< None until the beam has left the start surface.
  BeamPath path{};
  Branches::Mark branches;
  WaitingBeams::Mark waiting;
  std::map<int, ActionState> pins{};  ///< The surfaces on the light path, as it first met them.

  AxisRay injected{};  ///< The axis of the beam that entered.
  TestRays rays{};
  RoundTrip trip{};
};

/// What has become of a beam that came back to the start surface of a cavity.
struct Closure {
  int icav = 0;
  Pass closed = Pass::first;  ///< After the last pass the beam has left the cavity.
  bool reported = false;      ///< It has left, and the cavity's results are due.
};

/// The cavities that the beam is in, one within the other, and their passes.
class CavityPasses {
 public:
  /// All that is given must outlive the object.
  CavityPasses(Branches& branches, WaitingBeams& waiting, const SegmentTables& tables,
               const TraceContext& context)
      : branches_(branches), waiting_(waiting), tables_(tables), context_(context) {}

  int depth() const { return nc_.size(); }
  bool in_test_pass() const;
  bool outermost_in_test_pass() const { return !nc_.empty() && nc_(1).state != Pass::last; }
  bool beyond_first_pass() const;
  /// Whether the innermost cavity is one that must be closed to be evaluated.
  bool must_close() const { return !nc_.empty() && nc_.back().repeats; }
  /// The branches up to this number were split off before the passes that are running.
  int earlier_branches() const;
  /// The factor by which the innermost cavity raises the power; 1 where that is unknown.
  double buildup() const;

  /// Notes how surface `isf` stands before a beam acts there.
  void record(int isf);

  /// Whether the cavity that starts at surface `isf` can be entered now.
  bool can_enter(int isf) const;
  /// Segment `ir` enters the cavity at its end.
  void enter(int ir);
  /// The entering beam leaves the start surface.
  void launch(const Departure& departure, BeamPath& path);

  /// Closes a pass, if segment `ir` has come back to the start of one.
  std::optional<Closure> close(int ir, const BeamPath& path);
  /// Begins the pass that follows `closed`, once the start surface has acted on the returning beam.
  Departure restart(Pass closed, const Interaction& closing, BeamPath& path);
  /// Gives up the innermost cavity that must be closed. False when there is none.
  bool abandon();

  /// Announces the pass that has just begun.
  void print_banner() const;

 private:
  /// The cavity lies in a test pass of the outermost one, which needs only its enhancement.
  bool is_auxiliary() const { return depth() > 1 && outermost_in_test_pass(); }
  Closure leave(int ir, const BeamPath& path);
  void measure(Pass closed, const Interaction& closing, const BeamPath& path);
  void undo_pass();
  Departure evaluate(const Interaction& closing);
  bool wants_repetition() const;
  void move_to_eigenray();

  Branches& branches_;
  WaitingBeams& waiting_;
  const SegmentTables& tables_;
  const TraceContext& context_;
  tessra::Array<NestedCavity> nc_;  ///< From 1, the outermost.
};

}  // namespace beamlay
