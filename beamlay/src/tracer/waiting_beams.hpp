#pragma once

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "tracer/beam_path.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// The beams that wait at surfaces for a partner, those of earlier traces too. Keeps their records.
class WaitingBeams {
 public:
  /// A moment to which a cavity pass can return.
  struct Mark {
    int npin = 0;              ///< The number of records.
    std::size_t borrowed = 0;  ///< The number of beams that test passes had taken.
  };

  explicit WaitingBeams(const TraceContext& context);

  /// Lets segment `ir` wait at surface `isf`, with `action` to execute.
  void add(int isf, int ir, const Action& action, const BeamPath& path);
  /// The record of the beam that has waited longest at surface `isf`.
  std::optional<int> first_at(int isf) const;
  /// Ends the wait of record `ipin` and returns it. A beam taken in a test pass comes back with
  /// rewind().
  PendingInterference take(int ipin, bool in_test_pass);

  Mark mark() const { return {records_.in.upper(), borrowed_.size()}; }
  void rewind(const Mark& mark);

 private:
  TraceRecords& records_;
  const Messages& messages_;
  std::set<std::pair<int, int>> waiting_;                      ///< Surface and record.
  std::vector<std::pair<int, PendingInterference>> borrowed_;  ///< Records as they were taken.
};

}  // namespace beamlay
