// Joining the segments of a contour into polygons.
#pragma once

#include <functional>
#include <span>

#include "charts/contour_segments.hpp"

namespace quillo {

/// Takes the points of a polygon as x1, y1, x2, y2, ...; a closed one repeats its first point.
using PolygonSink = std::function<void(std::span<const double> xy)>;

/// Hands `sink` first the polygons that start on the grid's border, then the others, each group in
/// the order of their first segments. Ends meet when they are closer than 1e-8 of the grid's extent
/// in both x and y. Where several segments meet, a polygon goes on with the one that follows its
/// last in the list, starting over at the list's end.
void join_segments(std::span<const ContourSegment> segments, const ContourGrid& grid,
                   const PolygonSink& sink);

}  // namespace quillo
