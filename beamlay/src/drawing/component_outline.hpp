// The interiors of components, which are drawn while the component data are read.
#pragma once

#include <array>
#include <span>

#include "drawing/groups.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"

namespace beamlay {

/// Gives the outlines of one file or array a group and a graphic state of their own, for as long as
/// it lives, and makes sure that their default fill colour exists. Does nothing without frames.
class OutlineGroup {
 public:
  OutlineGroup(const Model& model, DrawingStyle& style, Groups& groups);
  ~OutlineGroup();
  OutlineGroup(const OutlineGroup&) = delete;
  OutlineGroup& operator=(const OutlineGroup&) = delete;

 private:
  bool drawing_;
};

/// Makes the fill colour `index` show `rgb` from here on, and returns its index. That is a new one
/// in place of the background colour, which must stay, and of a negative index.
int redefine_fill_color(int index, const std::array<double, 3>& rgb);

/// False, after the plot library's error message, when `fill` names a colour that does not exist.
bool check_fill_color(int fill);

/// Fills the loop of the surfaces `outline` in frame `ifrm` with the colour `fill`. A negative
/// colour draws a hairline around it instead. Returns the number of points that it holds.
int draw_component_outline(int ifrm, const Model& model, std::span<const int> outline, int fill);

}  // namespace beamlay
