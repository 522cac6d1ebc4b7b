#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "beamlay/per_plane.hpp"
#include "model/numbers.hpp"

namespace beamlay {

/// A point of the layout plane, in length units.
struct Point {
  double x = 0.;
  double y = 0.;
};

inline double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

/// A point measured from the apex of a surface, in length units.
struct SurfacePoint {
  double u = 0.;  ///< Along the normal.
  double v = 0.;  ///< Along the surface, to the left of the normal.
};

/// How far the action string of a surface has been worked off. Positions count from 1.
struct ActionState {
  int ipos = 1;       ///< Position of the next action.
  int ibra = 1;       ///< Position behind the opening brace of the current repetition range.
  int nrep = 0;       ///< Passes through that range, or executions of the repeating last action.
  int uncounted = 0;  ///< Executions of that last action in cavity passes, which do not count.
  bool prot = false;  ///< Inside a protected range.
};

/// The colour code of a surface that takes its colour from its action letters.
inline constexpr int kAutomaticColor = -99;

/// The most characters of an action string.
inline constexpr std::size_t kActionStringLength = 64;

/// The most characters of a label: the marker, a blank and the name.
inline constexpr std::size_t kLabelLength = 32;

/// In the layout plane a surface is a section of a circle or of a straight line. The normal of a
/// component's surface points into the component, that of an outline out of its window.
struct Surface {
  std::string act = "n";  ///< Action string.
  ActionState reading;
  /// A marker, a blank and the name, without trailing blanks. The marker is "#" for a name of its
  /// own, "+" for that of the primary surface, "-" on completion surfaces, "@" on outlines.
  std::string label;
  std::string lpos;         ///< Where the label is drawn; blank: nowhere.
  bool lflag = false;       ///< Segments that end here get a row in the write table.
  std::vector<int> frames;  ///< The drawing frames whose window holds the apex.
  /// Colour: negative none, 0 the frame's, 1 the current, else an index.
  int sc = kAutomaticColor;

  int icp = 0;     ///< Its component; 0 for outlines and the beam start.
  int icav = 0;    ///< The cavity that starts here; 0: none.
  int igr = 0;     ///< Its first grating record; 0: it is no grating.
  int nai = 0;     ///< The number of its grating records.
  Complex r;       ///< Amplitude reflectance; 0 on a grating.
  Complex t;       ///< Amplitude transmittance; 0 on a grating.
  double vp = 0.;  ///< Length by which action v carries a beam on.

  double x = 0.;       ///< Apex.
  double y = 0.;       ///< Apex.
  double ag = 0.;      ///< Direction of the normal at the apex, in radians.
  double sin_ag = 0.;  ///< Its sine.
  double cos_ag = 1.;  ///< Its cosine.
  double rd = 0.;      ///< Half aperture.
  /// Curvature (`ct`, `cs`) per length unit; positive with the centre on the normal's side.
  PerPlane c;
  /// The centre of the chord [0] and its ends at v = -rd [1] and v = +rd [2] (`xe`, `ye`).
  std::array<Point, 3> edge{};

  std::string_view name() const {
    return std::string_view(label).substr(std::min<std::size_t>(2, label.size()));
  }
  bool in_frame(int frame) const { return std::ranges::find(frames, frame) != frames.end(); }
  /// Whether the action string holds any of `letters`.
  bool has_action(std::string_view letters) const {
    return act.find_first_of(letters) != std::string::npos;
  }

  Point apex() const { return {x, y}; }
  void set_direction(double radians) {
    ag = radians;
    sin_ag = std::sin(ag);
    cos_ag = std::cos(ag);
  }
  Point to_layout(SurfacePoint p) const {
    return {x + p.u * cos_ag - p.v * sin_ag, y + p.u * sin_ag + p.v * cos_ag};
  }
  SurfacePoint to_local(Point p) const {
    return {cos_ag * (p.x - x) + sin_ag * (p.y - y), cos_ag * (p.y - y) - sin_ag * (p.x - x)};
  }
};

}  // namespace beamlay
