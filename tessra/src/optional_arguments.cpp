/*
 * Searches an optional string or measures it without trailing blanks; positions count from 1, 0
 * means nothing found, and the first option set in the order tested decides.
 */
#include "tessra/optional_arguments.hpp"

#include "tessra/text.hpp"

namespace tessra {
namespace {

int position_from_one(std::size_t offset) {
  return offset == std::string_view::npos ? 0 : static_cast<int>(offset) + 1;
}

}  // namespace

int optchar(std::optional<std::string_view> str, const OptcharOptions& options) {
  // Without `idef`, an absent string gives 1 under `verify_set`, even beside `scan_set`.
  if (!str) return options.idef.value_or(options.verify_set ? 1 : 0);
  if (options.scan_set) return position_from_one(str->find_first_of(*options.scan_set));
  if (options.substr) return position_from_one(str->find(*options.substr));
  if (options.verify_set) return position_from_one(str->find_first_not_of(*options.verify_set));
  return static_cast<int>(trim_right(*str).size());
}

}  // namespace tessra
