#pragma once

#include <map>
#include <optional>
#include <set>

#include "tracer/beam_path.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// What a split beam needs, beyond its record, to be traced later.
struct Branch {
  BeamPath path;
  bool prot = false;  ///< It was split off in a protected range.
  int depth = 0;      ///< The number of cavities around it then.
};

/// The split beams of one pass over a beam: keeps their records and tells which is due.
class Branches {
 public:
  /// A moment to which a cavity pass can return.
  struct Mark {
    int nsb = 0;    ///< The number of split beams.
    int depth = 0;  ///< The Branch::depth of the one being traced.
  };

  /// Drops the split beams of the previous trace.
  explicit Branches(const TraceContext& context);

  /// Sets aside a branch that leaves segment `ir` by `action`. An `urgent` one is needed to close
  /// the cavity around it.
  void split(int ir, const Action& action, const Branch& branch, bool urgent);
  /// Takes back the newest branch if it leaves segment `ir` and has not been traced.
  void withdraw_at(int ir);

  /// The oldest branch above number `nsb` that is still to be traced.
  std::optional<int> first_waiting(int nsb) const;
  /// The same among the urgent ones.
  std::optional<int> first_urgent(int nsb) const;

  /// Makes branch `isb` the one being traced.
  Branch resume(int isb);
  /// The Branch::depth of the one being traced; 0 for the initial beam.
  int depth() const { return depth_; }

  Mark mark() const { return {records_.sb.upper(), depth_}; }
  /// Drops the branches split off since `mark`.
  void rewind(const Mark& mark);

 private:
  void keep_first(int nsb);

  TraceRecords& records_;
  const Messages& messages_;
  std::map<int, Branch> waiting_;
  std::set<int> urgent_;
  int depth_ = 0;
};

}  // namespace beamlay
