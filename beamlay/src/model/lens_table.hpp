#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "beamlay/results.hpp"
#include "model/messages.hpp"
#include "tessra/array.hpp"

namespace beamlay {

/// The calculated lenses, numbered from 1 and found by name. Reading a name again rewrites its
/// record, so the table outlives a layout without growing.
class LensTable {
 public:
  bool contains(int k) const { return ls_.contains(k); }
  Lens& operator()(int k) { return ls_(k); }
  const Lens& operator()(int k) const { return ls_(k); }

  /// The first of the thickest lenses called `name`.
  std::optional<int> find(std::string_view name) const;

  /// The record for a lens whose primary surface is called `name`: the one found, or else a new one
  /// with its `name` filled in, which callers leave as it is.
  int number_for(std::string_view name, const Messages& messages);

 private:
  tessra::Array<Lens> ls_;
  /// Several lenses share a name only where longer names were cut to it.
  std::unordered_map<std::string, std::vector<int>> numbers_;
};

}  // namespace beamlay
