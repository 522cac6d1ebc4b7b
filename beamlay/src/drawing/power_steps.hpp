#pragma once

#include <span>
#include <vector>

#include "model/messages.hpp"

namespace beamlay {

/// Colours that tell the power of a ray segment.
class PowerSteps {
 public:
  /// No steps: every power keeps the base colour.
  PowerSteps() = default;
  /// Unless `cstep` names several colours, adds to the colour table those that fade from `from`.
  PowerSteps(std::span<const double> pstep, std::span<const int> cstep, int from,
             const Messages& messages);

  bool empty() const { return post_.empty(); }
  /// The colour of the last step that `power` does not exceed, or `base` when it exceeds the first.
  int color_of(double power, int base) const;
  /// Drops the steps, and the colours that were made for them when they faded to none.
  void release();

 private:
  std::vector<double> post_;  ///< The powers, in watts.
  std::vector<int> cost_;     ///< Their colours; negative: not drawn.
  std::vector<int> temporary_colors_;
};

}  // namespace beamlay
