// The range of a frame that is fitted to data.
#pragma once

#include <span>

namespace quillo {

struct AutomaticRange {
  double begin, end;
  bool logarithmic;
};

/// Round limits around `values`, which are finite and at least one. The scale is logarithmic when
/// they are positive and spread more evenly that way.
AutomaticRange defax(std::span<const double> values);

}  // namespace quillo
