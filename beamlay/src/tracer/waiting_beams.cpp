/*
 * Indexes the records of waiting beams by surface in a sorted set, kept in step with
 * `records_.in`, where `isf` 0 marks a beam that no longer waits.
 */
#include "tracer/waiting_beams.hpp"

#include "model/allocators.hpp"

namespace beamlay {

WaitingBeams::WaitingBeams(const TraceContext& context)
    : records_(context.records), messages_(context.messages) {
  for (int ipin = 1; ipin <= records_.in.upper(); ++ipin) {
    if (records_.in(ipin).isf != 0) waiting_.emplace(records_.in(ipin).isf, ipin);
  }
}

void WaitingBeams::add(int isf, int ir, const Action& action, const BeamPath& path) {
  alloc_in(records_, messages_) = {ir, isf, action, std::make_shared<const BeamPath>(path)};
  waiting_.emplace(isf, records_.in.upper());
}

std::optional<int> WaitingBeams::first_at(int isf) const {
  // Records count from 1, so {isf, 0} sorts before those of `isf`: with {2, 5}, {3, 1} and {3, 4},
  // surface 3 yields 1 and surface 1 nothing.
  const auto first = waiting_.lower_bound({isf, 0});
  if (first == waiting_.end() || first->first != isf) return std::nullopt;
  return first->second;
}

PendingInterference WaitingBeams::take(int ipin, bool in_test_pass) {
  PendingInterference& record = records_.in(ipin);
  PendingInterference taken = record;
  if (in_test_pass) borrowed_.emplace_back(ipin, taken);
  waiting_.erase({record.isf, ipin});
  record.isf = 0;
  record.path.reset();
  return taken;
}

void WaitingBeams::rewind(const Mark& mark) {
  for (; borrowed_.size() > mark.borrowed; borrowed_.pop_back()) {
    const auto& [ipin, record] = borrowed_.back();
    records_.in(ipin) = record;
    waiting_.emplace(record.isf, ipin);
  }
  // Must follow the loop above: a beam both added and taken since the mark has just been put back,
  // and has to leave the set before its record is truncated.
  for (int ipin = mark.npin + 1; ipin <= records_.in.upper(); ++ipin) {
    waiting_.erase({records_.in(ipin).isf, ipin});
  }
  records_.in.truncate(mark.npin);
}

}  // namespace beamlay
