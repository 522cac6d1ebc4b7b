#pragma once

#include <algorithm>
#include <vector>

#include "model/model.hpp"

namespace beamlay {

/// The components that a beam is inside. Where they overlap, the one with the highest number lies
/// on top, and its medium counts.
class VolumeStack {
 public:
  bool empty() const { return vols_.empty(); }
  std::size_t size() const { return vols_.size(); }
  bool contains(int icp) const { return std::ranges::binary_search(vols_, icp); }

  int innermost() const { return vols_.empty() ? kOutside : vols_.back(); }
  /// What would be innermost after leave_innermost().
  int enclosing() const { return vols_.size() < 2 ? kOutside : vols_[vols_.size() - 2]; }

  void enter(int icp) { vols_.insert(std::ranges::upper_bound(vols_, icp), icp); }
  /// The stack must contain `icp`.
  void leave(int icp) { vols_.erase(std::ranges::lower_bound(vols_, icp)); }
  /// The stack must not be empty.
  void leave_innermost() { vols_.pop_back(); }

 private:
  std::vector<int> vols_;  ///< Ascending.
};

}  // namespace beamlay
