/*
 * Binds the parameters of component data as variables whose names carry the level's prefix.
 * bind_defaults picks each type from the spelling of the value; bind_overrides keeps the type it
 * finds. A name without a number bound to it receives an action string, so defaults have to be
 * bound before numeric overrides.
 */
#include "reader/parameter_line.hpp"

#include "reader/parameters.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

template <class Table>
bool has_key_with(const Table& table, const std::string& prefix) {
  // In a sorted table the keys with this prefix stand together, beginning at the lower bound, so
  // one entry decides.
  const auto entry = table.lower_bound(prefix);
  return entry != table.end() && entry->first.starts_with(prefix);
}

/// Takes the next name from the parameters `declared`.
std::optional<std::string_view> take_name(std::string_view& declared) {
  while (!declared.empty()) {
    if (const auto name = split_assignment(take_until(declared, ',')).key) return name;
  }
  return std::nullopt;
}

/// The type that the name has already decides how the value is read.
void bind_override(std::string_view name, std::string_view value, const Level& level) {
  const std::string key = level.prefix + std::string(cut_key(name));
  const ExpressionScope scope = {level.bound, level.prefix, level.where, name};
  BoundVariables& bound = level.bound;
  if (bound.bound_r.contains(key)) {
    bound.bind_r(key, get_rval(value, scope), level.messages());
  } else if (bound.bound_i.contains(key)) {
    bound.bind_i(key, get_ival(value, scope), level.messages());
  } else {
    bound.bind_a(key, value, level.messages(), level.where.found());
  }
}

}  // namespace

bool has_bound_names(const Level& level) {
  const BoundVariables& bound = level.bound;
  return level.prefix.empty() || has_key_with(bound.bound_r, level.prefix) ||
         has_key_with(bound.bound_i, level.prefix) || has_key_with(bound.bound_a, level.prefix);
}

void bind_defaults(const DataLine& line, const Level& level) {
  const std::string found = level.where.found();
  Parameters parameters(line.data, level);
  while (parameters.next_named()) {
    const std::string key = level.prefix + std::string(parameters.key());
    const std::string_view value = parameters.raw().empty() ? "0" : parameters.raw();
    // Integers are tried first, since they would also pass as reals: "3" binds an integer, "2.5" a
    // real, and other text an action string.
    if (const auto integer = tessra::parse_integer(value)) {
      level.bound.bind_i(key, *integer, level.messages(), found);
    } else if (const auto real = tessra::parse_real(value)) {
      level.bound.bind_r(key, *real, level.messages(), found);
    } else {
      level.bound.bind_a(key, value, level.messages(), found);
    }
  }
}

void bind_overrides(const DataLine& line, const Level& level) {
  std::string_view declared = line.data;
  std::string_view overrides = tessra::trim(level.overrides);
  while (!overrides.empty()) {
    const auto [given_name, value] = split_assignment(take_until(overrides, ','));
    // Only unnamed values use up declared names. For the declaration "a=1,b=2,c=3", the overrides
    // "5,c=7,8" give a = 5, c = 7 and b = 8.
    const std::optional<std::string_view> name = given_name ? given_name : take_name(declared);
    // An empty value has already used up its name by now: ",9" leaves the first parameter at its
    // default and gives 9 to the second.
    if (value.empty()) continue;
    if (name) {
      bind_override(*name, value, level);
    } else {
      level.where.error("No parameter left for the value '" + std::string(value) + "'!  Ignored.");
    }
  }
}

}  // namespace beamlay
