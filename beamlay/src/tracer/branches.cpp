/*
 * Keeps split beams under one number in three places: the record, the waiting map and the urgent
 * set. Resuming a branch removes it from the latter two but leaves its record, so numbers stay
 * stable until a rewind cuts them off.
 */
#include "tracer/branches.hpp"

#include "model/allocators.hpp"

namespace beamlay {

Branches::Branches(const TraceContext& context)
    : records_(context.records), messages_(context.messages) {
  keep_first(0);
}

void Branches::split(int ir, const Action& action, const Branch& branch, bool urgent) {
  alloc_sb(records_, messages_) = {.irs = ir, .act = action};
  // The record must be allocated first, since its number becomes the key.
  waiting_.emplace(records_.sb.upper(), branch);
  if (urgent) urgent_.insert(records_.sb.upper());
}

void Branches::withdraw_at(int ir) {
  const int nsb = records_.sb.upper();
  if (waiting_.contains(nsb) && records_.sb(nsb).irs == ir) keep_first(nsb - 1);
}

std::optional<int> Branches::first_waiting(int nsb) const {
  const auto next = waiting_.upper_bound(nsb);
  return next == waiting_.end() ? std::nullopt : std::optional(next->first);
}

std::optional<int> Branches::first_urgent(int nsb) const {
  const auto next = urgent_.upper_bound(nsb);
  return next == urgent_.end() ? std::nullopt : std::optional(*next);
}

Branch Branches::resume(int isb) {
  // `isb` must still be waiting: extracting an absent key gives an empty node without a mapped
  // value.
  Branch branch = std::move(waiting_.extract(isb).mapped());
  urgent_.erase(isb);
  depth_ = branch.depth;
  return branch;
}

void Branches::rewind(const Mark& mark) {
  keep_first(mark.nsb);
  depth_ = mark.depth;
}

void Branches::keep_first(int nsb) {
  records_.sb.truncate(nsb);
  // upper_bound() spares number `nsb` itself: keeping 2 of the branches 1, 2 and 5 drops 5.
  waiting_.erase(waiting_.upper_bound(nsb), waiting_.end());
  urgent_.erase(urgent_.upper_bound(nsb), urgent_.end());
}

}  // namespace beamlay
