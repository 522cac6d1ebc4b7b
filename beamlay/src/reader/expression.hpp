// The arithmetic in the values of component data. Every fault is fatal.
#pragma once

#include <string>
#include <string_view>

#include "model/bound_variables.hpp"
#include "reader/locator.hpp"

namespace beamlay {

/// What the names of an expression mean, and where it stands.
struct ExpressionScope {
  const BoundVariables& bound;
  std::string_view prefix;  ///< Goes before each name.
  const Locator& where;
  std::string_view key;  ///< The parameter that the expression is the value of.

  /// The message for a value that cannot be read.
  std::string unreadable() const;
};

/// The value of `text` over reals and the bound reals; it ends at a "<". An empty text gives 0.
double get_rval(std::string_view text, const ExpressionScope& scope);

/// The value of `text` over integers and the bound integers. An empty text gives 0.
int get_ival(std::string_view text, const ExpressionScope& scope);

}  // namespace beamlay
