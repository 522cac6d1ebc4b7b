#pragma once

#include <optional>

#include "tracer/action_cursor.hpp"
#include "tracer/trace_run.hpp"

namespace beamlay {

/// How a branch comes back to the surface where it was split off.
struct Resumption {
  Action act;
  bool prot = false;  ///< It was split off in a protected range.
};

/// What happens when a segment arrives at a surface: the next actions of the surface are read and
/// executed, up to the one that sends the beam on or ends its path.
class SurfaceVisit {
 public:
  SurfaceVisit(int ir, std::optional<Resumption> resumed, TraceRun& run);

  /// Returns the outgoing segment; none when the path ends here.
  std::optional<Departure> execute();

  /// The path has ended, but a branch or a partner is meant to carry its light on.
  bool hands_over() const;
  /// A test pass has come back, and the next one was due.
  bool closed_test_pass() const { return closure_ && closure_->closed != Pass::last; }

 private:
  bool left_cavity() const { return closure_ && closure_->closed == Pass::last; }

  // Reading. False: the path ends.
  bool read_action();
  bool pass_marks();
  bool carry_on_virtually();
  void arrive(char letter, bool is_protected);
  bool enter_cavity();
  void split();
  void wait_for_partner();
  void handle_used_up_string();

  // Bookkeeping.
  void store_position();
  void settle_leaving_beam();
  TableRow row() const;
  void print() const;

  // The outgoing beam.
  std::optional<Departure> depart();
  std::optional<Interaction> interact(int ir, const Action& action);
  bool interfere(RaySegment& outgoing);

  TraceRun& run_;
  const TraceContext& context_;
  int ir_;
  int isf_;
  const Surface& surface_;
  std::optional<Resumption> resumed_;
  ActionCursor cursor_;
  bool in_test_pass_;  ///< The segment belongs to a test pass of some cavity.

  Action cact_;
  double opl0_ = 0.;                ///< Optical path of the arriving beam.
  std::optional<int> ipin_;         ///< The record of the beam that it is to interfere with.
  bool entered_cavity_ = false;     ///< A cavity starts with this visit.
  std::optional<Closure> closure_;  ///< A cavity pass ends with it.
};

/// A beam crosses surface `isf`, whose next action is h, without ending its segment.
void pass_unseen(int isf, TraceRun& run);

}  // namespace beamlay
