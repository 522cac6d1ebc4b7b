/*
 * Pairs falling power limits with colours, which are either the caller's or blended here, and
 * looks up the colour of a ray segment by its power.
 */
#include "drawing/power_steps.hpp"

#include "quillo/colors.hpp"

namespace beamlay {
namespace {

/// New colours for the steps 1 to `steps` - 1 on the way from colour `from` to colour `to`, or to
/// white when that is negative.
std::vector<int> faded_colors(int from, int to, std::size_t steps) {
  quillo::Rgb start{};
  quillo::Rgb end = {1., 1., 1.};
  quillo::get_color(start, from);
  if (to >= 0) quillo::get_color(end, to);

  std::vector<int> colors;
  for (std::size_t step = 1; step < steps; ++step) {
    quillo::Rgb rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
      // Both end colours are left out: a component going from 1 to 0 in 4 steps yields 0.75, 0.5
      // and 0.25, and the constructor appends the last colour itself.
      rgb[i] = start[i] + (end[i] - start[i]) * step / steps;
    }
    colors.push_back(quillo::set_color({.rgb = rgb}));
  }
  return colors;
}

}  // namespace

PowerSteps::PowerSteps(std::span<const double> pstep, std::span<const int> cstep, int from,
                       const Messages& messages)
    : post_(pstep.begin(), pstep.end()) {
  if (empty()) return;
  if (cstep.size() <= 1) {
    const int last = cstep.empty() ? -1 : cstep.front();
    cost_ = faded_colors(from, last, post_.size());
    // Only a fade to nothing records its colours for `release`; its last step is -1, which is not
    // drawn.
    if (cstep.empty()) temporary_colors_ = cost_;
    cost_.push_back(last);
    return;
  }

  if (cstep.size() < post_.size()) {
    messages.warning(
        "Number of power steps larger than number of color steps!  Surplus steps ignored.");
    post_.resize(cstep.size());
  } else if (cstep.size() > post_.size()) {
    messages.warning(
        "Number of color steps larger than number of power steps!  Surplus steps ignored.");
  }
  cost_.assign(cstep.begin(), cstep.end());
}

int PowerSteps::color_of(double power, int base) const {
  // The powers must descend, as the search stops at the first one that is exceeded. With limits of
  // 10, 5 and 1 W, a power of 3 W gets the second colour.
  for (std::size_t j = 0; j < post_.size() && power <= post_[j]; ++j) base = cost_[j];
  return base;
}

void PowerSteps::release() {
  for (const int color : temporary_colors_) quillo::set_color({.ci = color, .sel = false});
  *this = {};
}

}  // namespace beamlay
