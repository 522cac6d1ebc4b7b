// The name-list syntax of the defaults file: `&group key = value, key(2:3) = 2*value /`.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "document/text_cursor.hpp"

namespace quillo {

/// Where a key's values are stored.
using NameListTarget = std::variant<int*, double*, std::string*, std::span<double>>;

/// The keys of a group, in lower case.
using NameListKeys = std::map<std::string_view, NameListTarget, std::less<>>;

/// Moves `input` into the next group called `name` (lower case); false when there is none.
bool find_name_list_group(TextCursor& input, std::string_view name);

/// Stores the values of the group that has been found, and moves `input` behind it. False when the
/// group is malformed.
bool read_name_list_group(TextCursor& input, const NameListKeys& keys);

}  // namespace quillo
