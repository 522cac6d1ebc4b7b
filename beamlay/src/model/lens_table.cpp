#include "model/lens_table.hpp"

#include <algorithm>

#include "model/allocators.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::size_t kLensNameLength = 29;

}  // namespace

std::optional<int> LensTable::find(std::string_view name) const {
  const auto entry = numbers_.find(std::string(tessra::trim_right(name)));
  if (entry == numbers_.end()) return std::nullopt;
  return std::ranges::max(entry->second, {}, [this](int k) { return ls_(k).d; });
}

int LensTable::number_for(std::string_view name, const Messages& messages) {
  // A surface name may be longer than a lens name; the lens is known by what it keeps of it.
  const std::string kept = tessra::cut_to(name, kLensNameLength);
  if (const std::optional<int> known = find(kept)) return *known;
  Lens& lens = alloc_ls(ls_, messages);
  lens.name = kept;
  numbers_[lens.name].push_back(ls_.upper());
  return ls_.upper();
}

}  // namespace beamlay
