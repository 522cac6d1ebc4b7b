// One axis: its line, tic marks, labels, title and unit.
#pragma once

#include <string>

#include "frames/tics.hpp"
#include "quillo/axes.hpp"

namespace quillo {

struct State;

/// An axis with its place on the page. Its positive side is to the left of its direction.
struct AxisJob {
  double x = 0.;          ///< The begin on the page, in internal units.
  double y = 0.;          ///< Likewise.
  double direction = 0.;  ///< In radians.
  AxisScale scale{};
  double label_side = 0.;  ///< Its sign is the side of the labels; 0: no labels, title or unit.
  double tic_side = 0.;    ///< Signed multiple of the tic length; 0: no tic marks or labels.
};

/// The values at which an axis has labels.
struct LabelledValues {
  std::string list{};     ///< As a position list of `ps_grid`, in units of `factor`.
  double factor = 1.;     ///< The power of ten that was taken out of the labels.
  bool too_many = false;  ///< The list is full and lacks some of them.
};

/// Draws `job` in the style of `options`, within a graphic state of its own.
LabelledValues draw_axis(State& state, const AxisJob& job, const AxisOptions& options);

}  // namespace quillo
