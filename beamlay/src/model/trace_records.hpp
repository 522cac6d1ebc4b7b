// What traces leave behind for later traces, the drawing and the exports.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "beamlay/per_plane.hpp"
#include "model/numbers.hpp"
#include "model/surface.hpp"
#include "tessra/array.hpp"

namespace beamlay {

/// One action of an action string.
struct Action {
  char act = ' ';  ///< Its letter; blank: none.
  int ord = 0;     ///< After r and t the diffraction order, after "}" the number of passes.
  int rep = 0;     ///< After r and t: which of the surface's grating records applies, from 1.
};

/// A Gaussian beam from one surface to the next. It starts where its parent ends. The first segment
/// of a trace has no length, ends on the beam start and is its own parent.
struct RaySegment {
  Complex a;        ///< Amplitude; its squared magnitude is the power in watts.
  int cp = 0;       ///< The component that it runs in.
  int par = 0;      ///< The segment before it.
  int s2 = 0;       ///< The surface that it ends on.
  double x2 = 0.;   ///< End point.
  double y2 = 0.;   ///< End point.
  double ang = 0.;  ///< Direction in radians.
  double rd = 0.;   ///< Offset of the end point from the apex, along the surface.
  double sag = 0.;  ///< The same along the normal.
  PerPlane w0;      ///< Waist radius.
  PerPlane w1;      ///< Radius at the start.
  PerPlane w2;      ///< Radius at the end.
  PerPlane z0;      ///< Rayleigh range.
  PerPlane z1;      ///< Distance from the waist at the start; negative before the waist.
  PerPlane z2;      ///< The same at the end.
  PerPlane C1;      ///< Wavefront curvature at the start; positive when it converges.
  PerPlane C2;      ///< The same at the end.
  Action act;       ///< The action that made it.
  /// When it is the sum of two beams: the segment that met the waiting `par`; else 0.
  int partner = 0;
  Action partner_act;              ///< What that segment did at the surface.
  bool totally_reflected = false;  ///< At its end, whatever the surface's reflectance.

  Point end() const { return {x2, y2}; }
  double power() const { return std::norm(a); }
};

/// A branch that action s set aside.
struct SplitBeam {
  int irs = 0;  ///< The segment that arrived at the split.
  Action act;   ///< What it does at the surface of the split.
};

/// What the tracer needs to go on with a beam. Nobody else looks into it.
struct BeamPath;

/// A beam that waits at a surface for a partner, or has met one there.
struct PendingInterference {
  int irs = 0;                             ///< The segment that waits.
  int isf = 0;                             ///< The surface; 0 when it waits no more.
  Action act;                              ///< What the waiting beam does at the surface.
  std::shared_ptr<const BeamPath> path{};  ///< Kept while it waits.
};

/// A surface whose hit is kept, so that a new initial beam can start from it.
struct SavedSegment {
  std::string name;  ///< The surface's label, and perhaps "@" and `want`; up to 32 characters.
  int want = std::numeric_limits<int>::max();  ///< Which hit is wanted; by default the last.
  int hits = 0;                                ///< Hits so far.
  int seg = 0;                                 ///< The segment of the kept hit; 0: none.
  int ipos = 1;  ///< Where in the surface's action string a restarted beam goes on.
};

struct TraceRecords {
  /// From 0 the segments of all traces since the last reset; below, the test rays of cavities.
  tessra::Array<RaySegment> rs{0, -1};
  int ir = 0;   ///< The segment at which the next trace starts.
  int irn = 0;  ///< The last segment of the latest trace.
  int ib_ = 0;  ///< The initial beam to draw: the one traced or exported last; 0: none.
  tessra::Array<SplitBeam> sb;            ///< The branches of the latest trace.
  tessra::Array<PendingInterference> in;  ///< Of all traces since the last reset, in their order.
  tessra::Array<SavedSegment> sr;

  /// Drops all that names a surface or a beam. The segments stay, but no beam claims them.
  void forget_layout() {
    ib_ = 0;
    sb.truncate(0);
    in.truncate(0);
    sr.truncate(0);
  }
};

}  // namespace beamlay
