#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "tracer/beam_path.hpp"
#include "tracer/surface_tree.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// What lies next on the way of a beam.
struct Finding {
  enum class Kind {
    nothing,
    surface,  ///< The segment ends on it.
    unseen,   ///< A surface whose next action is h. The search goes on behind it.
    /// The beam leaves a component through two surfaces at once, or within the tolerance of
    /// their corner; `isf` is one of them.
    corner,
  };

  Kind kind = Kind::nothing;
  int isf = 0;
  SurfacePoint at{};
  double dist = 0.;  ///< The length of the segment.
};

/// Finds the surface on which a segment ends.
class HitSearch {
 public:
  /// `beam` is the initial beam; its name tells whether it was restarted on a surface.
  HitSearch(const TraceContext& context, const InputBeam& beam);

  /// Begins the search for the segment that leaves surface `isf` at `start` in direction `ang`.
  void aim(int isf, Point start, double ang, BeamPath& path);
  /// Goes on to the next finding. Keeps the hits and the volumes of `path` up to date.
  Finding fish(BeamPath& path);

 private:
  /// Where the line of the ray crosses a surface within its aperture, and whether ahead of the
  /// ray's start.
  struct Crossing {
    IsotopicSurface hit;
    bool forward = false;
  };

  /// Where the line of the ray meets surface `isf`, ahead or behind; on a curved surface only
  /// farther than `after` from the start.
  std::optional<IsotopicSurface> crossing(int isf, std::optional<double> after = {}) const;
  /// The same on the flat surface `target`, number `isf`, which the outlines all are.
  std::optional<IsotopicSurface> flat_crossing(int isf, const Surface& target) const;
  /// Both crossings with the curved surface `isf`, where the ray does not graze it.
  std::array<std::optional<Crossing>, 2> curved_crossings(int isf) const;
  /// The crossing with a curved surface that the beam meets.
  std::optional<IsotopicSurface> curved_crossing(int isf, std::optional<double> after) const;
  double rounding_on(const Surface& surface) const;
  double least_apart(const Surface& surface) const;
  bool crosses_again_at_once(int isf) const;
  bool crosses_coincident_at_once(const CoincidentHits& hits) const;
  /// The same as `crossing` if that is still to come.
  std::optional<IsotopicSurface> intersect(int isf, std::optional<double> after = {}) const;
  /// `hit` if it is still to come.
  std::optional<IsotopicSurface> to_come(const std::optional<IsotopicSurface>& hit) const;
  std::optional<IsotopicSurface> meet_again(const IsotopicSurface& met) const;
  /// Whether the beam, at `at` on surface `isf`, heads out of that surface's component through
  /// another of its surfaces that lies within the tolerance, and is not among the hits `ahead`.
  bool leaves_nearby(int isf, Point at, const VolumeStack& volumes,
                     const CoincidentHits* ahead = nullptr) const;
  bool leaves_before_search(int isf) const;
  void meet_restart_surfaces(BeamPath& path);
  /// Fills `found_` with the nearest hits on real surfaces other than `skipped`.
  void find_surfaces(const CoincidentHits& skipped);
  std::optional<IsotopicSurface> nearest_outline() const;

  const Model& model_;
  const Messages& messages_;
  double dztol_;
  std::string_view restart_label_;
  SurfaceTree tree_;

  Ray ray_;
  int from_ = kBeamStart;         ///< The surface that the ray leaves.
  double dlow_ = 0.;              ///< Hits nearer than this are done with.
  bool leaves_at_start_ = false;  ///< The beam heads out through a corner where it starts.
  bool group_on_ray_ = false;     ///< The coincident hits were found on this ray.
  std::vector<IsotopicSurface> found_;
};

}  // namespace beamlay
