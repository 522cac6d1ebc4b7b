#include "tracer/hit_search.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "model/intersection.hpp"
#include "tracer/surface_interaction.hpp"

namespace beamlay {

using Hit = IsotopicSurface;
using enum Finding::Kind;

namespace {

/// The order in which a beam meets coincident surfaces.
enum class Turn { leaving, sheet, entering };

/// The point of a surface nearest another point: how far they lie apart, and its offset from the
/// apex along the surface.
struct NearestPoint {
  double apart = 0.;
  double v = 0.;
};

NearestPoint nearest_point(const Surface& surface, Point p) {
  // With g = c (u² + v²) - 2u, which is 0 on the circle, p lies |g| / (1 + sqrt(1 + c g)) from it,
  // and the radius through p meets it at v / sqrt(1 + c g). On a strongly curved surface near its
  // rim that is much nearer than the point beside p along the normal at the apex.
  const SurfacePoint local = surface.to_local(p);
  const double c = surface.c.t;
  const double g = c * (squared(local.u) + squared(local.v)) - 2 * local.u;
  const double root = std::sqrt(std::max(0., 1 + c * g));
  if (c * local.u <= 1 && root > 0 && std::abs(local.v) <= surface.rd * root) {
    return {std::abs(g) / (1 + root), local.v / root};
  }
  const double below = distance(p, surface.edge[1]);
  const double above = distance(p, surface.edge[2]);
  return below < above ? NearestPoint{below, -surface.rd} : NearestPoint{above, surface.rd};
}

/// How far rounding may move the point where a ray from `start` meets `surface`, along that
/// surface. Errors of position grow with the coordinates, one of direction with `slant`: the way to
/// the hit over the cosine between the ray and the normal.
double rounding_along(const Surface& surface, Point start, double slant) {
  constexpr double kRoundings = 16.;
  const double size = std::abs(surface.x) + std::abs(surface.y) + surface.rd;
  return kRoundings * kEpsilon * (size + std::abs(start.x) + std::abs(start.y) + slant);
}

Turn turn_of(const Hit& hit, const Model& model) {
  if (!model.cp(model.sf(hit.isf).icp).has_volume()) return Turn::sheet;
  return hit.cosd < 0 ? Turn::leaving : Turn::entering;
}

}  // namespace

HitSearch::HitSearch(const TraceContext& context, const InputBeam& beam)
    : model_(context.model),
      messages_(context.messages),
      dztol_(std::max(0., context.settings.tolerances.dztol_)),
      restart_label_(std::string_view(beam.name).substr(beam.name.empty() ? 0 : 1)),
      tree_(model_, dztol_) {}

void HitSearch::aim(int isf, Point start, double ang, BeamPath& path) {
  ray_ = {start, std::cos(ang), std::sin(ang)};
  from_ = isf;
  dlow_ = isf == kBeamStart ? 0. : dztol_ / 2;
  group_on_ray_ = false;
  if (isf == kBeamStart && !restart_label_.empty()) meet_restart_surfaces(path);
  path.hits.aim(ray_, model_);
  // A beam turned inside a component so near a corner that the face across it may lie within the
  // lower bound of the search would run on through that face unseen, unless it is among the hits
  // still ahead here. So would one that crosses the face that it leaves again at once.
  leaves_at_start_ =
      isf > kBeamStart && (leaves_nearby(isf, start, path.volumes, &path.hits) ||
                           crosses_again_at_once(isf) || crosses_coincident_at_once(path.hits));
}

Finding HitSearch::fish(BeamPath& path) {
  CoincidentHits& hits = path.hits;
  if (std::exchange(leaves_at_start_, false)) return {corner, from_};
  for (;;) {
    if (const Hit* hit = hits.select(path.volumes, model_)) {
      if (next_letter(model_.sf(hit->isf)) == 'h') return {unseen, hit->isf};
      if (hit->cosd < 0 &&
          leaves_nearby(hit->isf, model_.sf(hit->isf).to_layout(hit->at), path.volumes)) {
        return {corner, hit->isf};
      }
      return {surface, hit->isf, hit->at, hits.step_to(*hit)};
    }
    if (const Hit* stuck = hits.first_pending()) return {corner, stuck->isf};

    find_surfaces(hits);
    // An outline gives way to the real surfaces that it coincides with.
    const std::optional<Hit> outline = nearest_outline();
    if (outline && std::ranges::all_of(
                       found_, [&](const Hit& hit) { return outline->dist + dztol_ < hit.dist; })) {
      hits = {};
      return {surface, outline->isf, outline->at, outline->dist};
    }
    if (found_.empty()) return {};
    hits.assign(found_, messages_);
    dlow_ = hits.nearest();
    group_on_ray_ = true;
  }
}

/// Within the tolerance of a point `at` on surface `isf` another surface of the same component
/// may lie, which the beam, inside that component, heads out through. Which of the two it meets
/// first is then a matter of rounding, and no trace through that corner could be trusted. A
/// surface among the hits `ahead`, which are given where `at` is the start of the ray, is met in
/// its turn; there a curved surface that the ray leaves through before the search begins counts
/// too, even where by its normal nearest `at` the beam seems to head in.
bool HitSearch::leaves_nearby(int isf, Point at, const VolumeStack& volumes,
                              const CoincidentHits* ahead) const {
  const int icp = model_.sf(isf).icp;
  if (icp <= kOutside || !model_.cp(icp).has_volume() || !volumes.contains(icp)) return false;
  const double here = 0.;  // The boxes of the surfaces near `at` hold it.
  bool corner = false;
  tree_.search({at, ray_.cos_ang, ray_.sin_ang}, 0., here, [&](int other_isf) {
    const Surface& other = model_.sf(other_isf);
    if (other_isf == isf || other.icp != icp || (ahead && ahead->awaits(other_isf))) return;
    const NearestPoint near = nearest_point(other, at);
    // Where the beam passes it, a curved surface may lean far from its normal at the apex.
    const double normal = normal_at(other, near.v);
    const double cosd = ray_.cos_ang * std::cos(normal) + ray_.sin_ang * std::sin(normal);
    corner = corner || (near.apart <= dztol_ && cosd <= -kGrazingCosine) ||
             (ahead && leaves_before_search(other_isf));
  });
  return corner;
}

/// Whether the ray's line crosses the curved surface `isf` beyond rounding of its start but
/// nearer than the search begins, and is then outside that surface's component: no search would
/// see the beam leave it.
bool HitSearch::leaves_before_search(int isf) const {
  const Surface& surface = model_.sf(isf);
  if (std::abs(surface.c.t) < kNearlyZero) return false;
  std::optional<Hit> last;
  for (const std::optional<Crossing>& crossing : curved_crossings(isf)) {
    if (!crossing || !crossing->forward || !(crossing->hit.dist > rounding_on(surface)) ||
        crossing->hit.dist >= dlow_) {
      continue;
    }
    if (!last || crossing->hit.dist > last->dist) last = crossing->hit;
  }
  return last && last->cosd < 0;
}

std::optional<Hit> HitSearch::crossing(int isf, std::optional<double> after) const {
  const Surface& target = model_.sf(isf);
  if (std::abs(target.c.t) >= kNearlyZero) return curved_crossing(isf, after);
  return flat_crossing(isf, target);
}

std::optional<Hit> HitSearch::flat_crossing(int isf, const Surface& target) const {
  const double cosd = cosine_between(ray_, target);
  if (isf == from_ || std::abs(cosd) < kGrazingCosine) return std::nullopt;
  if (is_layout_outline(isf) && cosd < 0) return std::nullopt;

  const double sind = ray_.sin_ang * target.cos_ag - ray_.cos_ang * target.sin_ag;
  const SurfacePoint start = target.to_local(ray_.start);
  std::optional<SurfacePoint> at = insect(start, sind / cosd, target.c.t);
  if (!at) return std::nullopt;

  const double du = start.u - at->u;
  const double dist = std::sqrt(squared(du) + squared(start.v - at->v));
  // A hit beyond the rim by no more than rounding meets the rim. Where faces meet in a vertex, a
  // beam through it thus meets both, and never slips between them into or out of the component.
  const double beyond = std::abs(at->v) - target.rd;
  if (!(beyond <= 0)) {
    if (!(beyond <= rounding_along(target, ray_.start, dist / std::abs(cosd)))) return std::nullopt;
    at->v = std::copysign(target.rd, at->v);
  }
  return Hit{.isf = isf, .cosd = cosd, .dist = dist, .du = du, .at = *at};
}

std::array<std::optional<HitSearch::Crossing>, 2> HitSearch::curved_crossings(int isf) const {
  const Surface& target = model_.sf(isf);
  const double cosd = cosine_between(ray_, target);
  const double sind = ray_.sin_ang * target.cos_ag - ray_.cos_ang * target.sin_ag;
  const SurfacePoint start = target.to_local(ray_.start);
  // A steep line may cross a curved surface twice within its aperture. The beam enters or leaves
  // by the normal where it meets it, which near the rim of a strongly curved surface leans far
  // from that at the apex.
  std::array<std::optional<Crossing>, 2> both;
  auto next = both.begin();
  for (std::optional<SurfacePoint> at : insect_both(start, cosd, sind, target.c.t)) {
    if (!at) continue;
    const double normal = normal_at(target, at->v);
    const double cosd_at = ray_.cos_ang * std::cos(normal) + ray_.sin_ang * std::sin(normal);
    if (std::abs(cosd_at) < kGrazingCosine) continue;
    const double along = (at->u - start.u) * cosd + (at->v - start.v) * sind;
    const double dist = std::sqrt(squared(start.u - at->u) + squared(start.v - at->v));
    const double beyond = std::abs(at->v) - target.rd;
    if (!(beyond <= rounding_along(target, ray_.start, dist / std::abs(cosd_at)))) continue;
    if (beyond > 0) at->v = std::copysign(target.rd, at->v);
    *next++ = Crossing{.hit = {.isf = isf,
                               .cosd = cosd_at,
                               .dist = dist,
                               .du = -std::copysign(dist, along) * cosd_at,
                               .at = *at},
                       .forward = along >= 0};
  }
  return both;
}

std::optional<Hit> HitSearch::curved_crossing(int isf, std::optional<double> after) const {
  const Surface& target = model_.sf(isf);
  // The beam meets the nearer crossing ahead of it, and a surface that it has just left only
  // further on.
  std::optional<Hit> met;
  for (const std::optional<Crossing>& crossing : curved_crossings(isf)) {
    if (!crossing || (after && !(crossing->hit.dist > *after))) continue;
    const Hit& hit = crossing->hit;
    const bool ahead = crossing->forward && hit.dist >= dlow_;
    if (isf == from_ && !(ahead && hit.dist > least_apart(target))) continue;
    if (is_layout_outline(isf) && hit.cosd < 0) continue;
    // Of two ahead the nearer; else the one nearer the apex.
    if (!met ||
        (ahead && (!(met->cosd * met->du <= 0 && met->dist >= dlow_) || hit.dist < met->dist))) {
      met = hit;
    }
  }
  return met;
}

/// How far rounding may move a point where the ray meets `surface`, at any slant.
double HitSearch::rounding_on(const Surface& surface) const {
  const double size = std::abs(surface.x) + std::abs(surface.y) + surface.rd;
  return rounding_along(surface, ray_.start, size / kGrazingCosine);
}

/// How far apart two crossings of a beam with `surface` must lie to be two meetings, not one: the
/// tolerance, and at least what rounding may move a point on it.
double HitSearch::least_apart(const Surface& surface) const {
  return std::max(dztol_, rounding_on(surface));
}

/// Whether the beam, which leaves the curved surface `isf` where it starts, crosses it once more
/// within the least distance apart: so near that it cannot be told on which side of the surface
/// the beam runs. The roots of the line's crossings need not give the start itself to within
/// rounding: on a line nearly across the axis, near the rim, they lose digits. A line from a point
/// of the circle crosses it again a chord on, which keeps them.
bool HitSearch::crosses_again_at_once(int isf) const {
  const Surface& surface = model_.sf(isf);
  const double c = surface.c.t;
  if (std::abs(c) < kNearlyZero) return false;
  const SurfacePoint start = surface.to_local(ray_.start);
  const double cosd = cosine_between(ray_, surface);
  const double sind = ray_.sin_ang * surface.cos_ag - ray_.cos_ang * surface.sin_ag;
  // The chord to the centre (1/c, 0) and back is 2 (centre - start) . direction; its half over
  // the radius is the cosine at both ends, where a beam nearly along the surface grazes it.
  const double chord = 2 * ((1 / c - start.u) * cosd - start.v * sind);
  if (!(chord * std::abs(c) / 2 >= kGrazingCosine && chord <= least_apart(surface))) return false;
  const SurfacePoint again = {start.u + chord * cosd, start.v + chord * sind};
  return again.u * c <= 1 && std::abs(again.v) - surface.rd <= rounding_on(surface);
}

/// Whether the beam, which starts where the curved surfaces among the coincident `hits` met,
/// crosses one of them that is not still to come, other than the one that it leaves, beyond
/// rounding of its start but within the least distance apart: which side of that surface it then
/// runs on is a matter of rounding.
bool HitSearch::crosses_coincident_at_once(const CoincidentHits& hits) const {
  if (hits.size() < 2) return false;  // The surface left is among them.
  for (const Hit& hit : hits.all()) {
    const Surface& surface = model_.sf(hit.isf);
    if (hit.isf == from_ || std::abs(surface.c.t) < kNearlyZero || hits.awaits(hit.isf)) continue;
    for (const std::optional<Crossing>& crossing : curved_crossings(hit.isf)) {
      if (crossing && crossing->forward && crossing->hit.dist > rounding_on(surface) &&
          crossing->hit.dist <= least_apart(surface)) {
        return true;
      }
    }
  }
  return false;
}

/// A curved surface among the coincident hits, `met` there, may be met once more beyond them. On
/// the ray that found them that is beyond the crossing met; a new ray, which crosses none of them
/// within the least distance apart, meets them wherever it crosses them.
std::optional<Hit> HitSearch::meet_again(const Hit& met) const {
  const Surface& surface = model_.sf(met.isf);
  if (std::abs(surface.c.t) < kNearlyZero) return std::nullopt;
  std::optional<double> after;
  if (group_on_ray_) after = met.dist + least_apart(surface);
  return intersect(met.isf, after);
}

std::optional<Hit> HitSearch::intersect(int isf, std::optional<double> after) const {
  return to_come(crossing(isf, after));
}

std::optional<Hit> HitSearch::to_come(const std::optional<Hit>& hit) const {
  return hit && hit->cosd * hit->du <= 0 && hit->dist >= dlow_ ? hit : std::nullopt;
}

/// Rounding may put a restarted beam on either side of the surface that it starts on, and of those
/// that coincide with it. Of these the saved segment has crossed the ones whose turn is earlier.
void HitSearch::meet_restart_surfaces(BeamPath& path) {
  std::vector<Hit> here;
  std::optional<Turn> turn;
  tree_.search(ray_, 0., dztol_, [&](int isf) {
    const std::optional<Hit> hit = crossing(isf);
    if (!hit || hit->dist > dztol_) return;
    here.push_back({.isf = isf, .cosd = hit->cosd, .at = hit->at});
    if (model_.sf(isf).label != restart_label_) return;
    turn = std::min(turn.value_or(Turn::entering), turn_of(*hit, model_));
  });
  if (!turn) return;

  std::ranges::sort(here, {}, &Hit::isf);
  for (Hit& hit : here) {
    if (turn_of(hit, model_) >= *turn) continue;
    hit.state = Hit::State::behind;
    // Behind a cemented joint the start medium is that of the component about to be entered.
    if (turn_of(hit, model_) == Turn::leaving && path.volumes.innermost() == kStartMedium) {
      path.volumes.leave_innermost();
    }
  }
  path.hits.assign(here, messages_);
}

void HitSearch::find_surfaces(const CoincidentHits& skipped) {
  found_.clear();
  double reach = kLargest;
  tree_.search(ray_, dlow_, reach, [&](int isf) {
    const Hit* met = skipped.find(isf);
    const std::optional<Hit> hit = met ? meet_again(*met) : intersect(isf);
    if (!hit || hit->dist > reach) return;
    found_.push_back(*hit);
    reach = std::min(reach, hit->dist + dztol_);
  });
  std::erase_if(found_, [&](const Hit& hit) { return hit.dist > reach; });
  std::ranges::sort(found_, {}, &Hit::isf);
}

/// Of several that coincide the last: the layout's before that of any frame.
std::optional<Hit> HitSearch::nearest_outline() const {
  std::optional<Hit> nearest;
  for (int isf = model_.nfos(); isf < kBeamStart; ++isf) {
    const std::optional<Hit> hit = to_come(flat_crossing(isf, model_.sf(isf)));
    if (hit && hit->dist > dztol_ / 2 && (!nearest || hit->dist <= nearest->dist + dztol_)) {
      nearest = hit;
    }
  }
  return nearest;
}

}  // namespace beamlay
