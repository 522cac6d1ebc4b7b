#include "tracer/hit_search.hpp"

#include <algorithm>
#include <cmath>

#include "model/intersection.hpp"

namespace beamlay {

using Hit = IsotopicSurface;
using enum Finding::Kind;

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
  path.hits.aim(ray_, model_);
}

Finding HitSearch::fish(BeamPath& path) {
  CoincidentHits& hits = path.hits;
  for (;;) {
    if (const Hit* hit = hits.select(path.volumes, model_)) {
      if (next_letter(model_.sf(hit->isf)) == 'h') return {unseen, hit->isf};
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
  }
}

std::optional<Hit> HitSearch::intersect(int isf) const {
  const Surface& target = model_.sf(isf);
  const double cosd = cosine_between(ray_, target);
  if (isf == from_ || std::abs(cosd) < kGrazingCosine) return std::nullopt;
  if (is_layout_outline(isf) && cosd < 0) return std::nullopt;

  const double sind = ray_.sin_ang * target.cos_ag - ray_.cos_ang * target.sin_ag;
  const SurfacePoint start = target.to_local(ray_.start);
  const std::optional<SurfacePoint> at = insect(start, sind / cosd, target.c.t);
  if (!at || !(std::abs(at->v) <= target.rd)) return std::nullopt;

  double du = start.u - at->u;
  double dist = std::sqrt(squared(du) + squared(start.v - at->v));
  if (restarts_on(target, dist)) du = dist = 0.;
  if (cosd * du > 0 || !(dist >= dlow_)) return std::nullopt;
  return Hit{.isf = isf, .cosd = cosd, .dist = dist, .du = du, .at = *at};
}

/// Rounding may put a restarted beam on either side of the surface that it starts on.
bool HitSearch::restarts_on(const Surface& target, double dist) const {
  return from_ == kBeamStart && dist <= dztol_ && !target.label.empty() &&
         target.label == restart_label_;
}

void HitSearch::find_surfaces(const CoincidentHits& skipped) {
  found_.clear();
  double reach = kLargest;
  tree_.search(ray_, dlow_, reach, [&](int isf) {
    if (skipped.contains(isf)) return;
    const std::optional<Hit> hit = intersect(isf);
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
    const std::optional<Hit> hit = intersect(isf);
    if (hit && hit->dist > dztol_ / 2 && (!nearest || hit->dist <= nearest->dist + dztol_)) {
      nearest = hit;
    }
  }
  return nearest;
}

}  // namespace beamlay
