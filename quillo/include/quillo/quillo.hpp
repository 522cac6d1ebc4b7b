// Quillo writes plots as PostScript or EPS documents. See docs/plotting.md.
//
// Three units occur: user units are the coordinates of a frame; length units measure the page and
// are millimetres unless ps_init() sets another; internal units, 0.1 mm, are those of the
// PostScript text. Angles are in radians.
#pragma once

#include <quillo/arrows.hpp>
#include <quillo/axes.hpp>
#include <quillo/colors.hpp>
#include <quillo/contour_plot.hpp>
#include <quillo/document.hpp>
#include <quillo/eps_import.hpp>
#include <quillo/frames.hpp>
#include <quillo/graphic_state.hpp>
#include <quillo/mesh_plot.hpp>
#include <quillo/output.hpp>
#include <quillo/point_plot.hpp>
#include <quillo/primitives.hpp>
#include <quillo/text.hpp>
