/*
 * Keeps the surfaces that a ray meets at nearly the same place and picks, one at a time, the one
 * that acts next. assign() takes a new group, aim() sets how the ray meets those still pending,
 * and select() sweeps over them, updating the stack of volumes for components that are passed
 * unnoticed. step_to() gives the way to a selected hit, and turn_around() swaps what lies ahead
 * and behind when the ray is sent back. A hit marked ignored stays so until the next assign().
 */
#include "tracer/coincident_hits.hpp"

#include <algorithm>

#include "model/allocators.hpp"
#include "tracer/action_cursor.hpp"
#include "tracer/surface_interaction.hpp"

namespace beamlay {
namespace {

using Hit = IsotopicSurface;
using enum Hit::State;

Hit& alloc_is(tessra::Array<Hit>& is, const Messages& messages) {
  return grow_by_one(is, messages, "(Re)allocation of space for isotopic surface buffer failed!");
}

bool is_pending(const Hit& hit) {
  return hit.state == pending;
}

/// One sweep over the pending hits. Each step returns the hit that it selects, or null. Components
/// with a lower number than the innermost volume lie hidden below it and do not act.
class Selection {
 public:
  Selection(std::span<Hit> hits, VolumeStack& volumes, const Model& model)
      : hits_(hits), volumes_(volumes), model_(model), innermost_(volumes.innermost()) {}

  // Volumes are left before sheets are met and others entered. The chosen hit is marked behind, so
  // that it is not chosen again unless the ray turns round.
  Hit* run() {
    Hit* hit = leave_unseen();
    if (!hit) hit = leave_volumes();
    if (!hit) hit = meet_sheets();
    if (!hit) hit = enter_volumes();
    if (hit) hit->state = behind;
    return hit;
  }

 private:
  int component(const Hit& hit) const { return model_.sf(hit.isf).icp; }
  bool has_volume(const Hit& hit) const { return model_.cp(component(hit)).has_volume(); }
  char letter(const Hit& hit) const { return next_letter(model_.sf(hit.isf)); }
  bool is_unseen_on_top(const Hit& hit) const {
    return letter(hit) == 'h' && component(hit) >= innermost_;
  }

  /// A component that is thinner than the tolerance must be entered before it is left.
  bool leaves_now(const Hit& hit) const {
    return is_pending(hit) && hit.cosd < 0 && has_volume(hit) &&
           std::ranges::none_of(hits_, [&](const Hit& other) {
             // If both faces of a thin plate are pending, the back one waits until the front one
             // has been dealt with.
             return &other != &hit && is_pending(other) && component(other) == component(hit);
           });
  }

  Hit* leave_unseen() {
    for (Hit& hit : hits_) {
      if (is_unseen_on_top(hit) && leaves_now(hit)) return &hit;
    }
    return nullptr;
  }

  Hit* leave_volumes() {
    Hit* selected = nullptr;
    bool met_acting_surface = false;
    for (Hit& hit : hits_) {
      if (!leaves_now(hit)) continue;
      hit.state = ignored;
      if (letter(hit) == 'h') continue;
      const int icp = component(hit);
      const bool acts = letter(hit) != 'n';
      // Asks the stack and not innermost_, which keeps its value during the sweep. After the first
      // exit the stack has changed, so the replacement happens just once.
      if (volumes_.innermost() == kStartMedium) {
        // The first component that the beam leaves is the one that it started in.
        volumes_.leave_innermost();
        volumes_.enter(icp);
      } else if (innermost_ == kOutside && acts) {
        continue;  // The back of a surface, seen from outside.
      }
      if (!acts && met_acting_surface) continue;
      met_acting_surface |= acts;
      if (icp >= innermost_) {
        // A later hit displaces an earlier one, which stays ignored.
        selected = &hit;
      } else if (volumes_.contains(icp)) {
        // Hidden below the innermost volume, it is left without acting, but the stack must still
        // forget it.
        volumes_.leave(icp);
        hit.state = behind;
      }
    }
    return selected;
  }

  /// Of the components without volume the highest that acts hides those below it.
  Hit* meet_sheets() {
    Hit* selected = nullptr;
    for (auto hit = hits_.rbegin(); hit != hits_.rend(); ++hit) {
      if (!is_pending(*hit) || has_volume(*hit)) continue;
      hit->state = ignored;
      if (selected || component(*hit) <= innermost_) continue;
      selected = &*hit;
      // A passive sheet hides nothing, so those below it stay pending for the next sweep. After an
      // acting one the loop goes on and marks them ignored.
      if (is_passive(letter(*hit))) break;
    }
    return selected;
  }

  // No sheet is pending here any more, since meet_sheets() found none to select. Components below
  // the innermost are entered silently, so that the stack knows of them once that one is left.
  Hit* enter_volumes() {
    for (auto hit = hits_.rbegin(); hit != hits_.rend(); ++hit) {
      if (!is_pending(*hit) || hit->cosd < 0) continue;
      const int icp = component(*hit);
      if (icp > innermost_ || is_unseen_on_top(*hit)) return &*hit;
      hit->state = ignored;
      if (!is_passive(letter(*hit)) && !volumes_.contains(icp)) {
        volumes_.enter(icp);
        hit->state = behind;
      }
    }
    return nullptr;
  }

  std::span<Hit> hits_;
  VolumeStack& volumes_;
  const Model& model_;
  int innermost_;
};

}  // namespace

void CoincidentHits::assign(std::span<const Hit> found, const Messages& messages) {
  is_.truncate(0);
  for (const Hit& hit : found) alloc_is(is_, messages) = hit;
  // Needs at least one hit, as the minimum of an empty range is undefined.
  nearest_ = std::ranges::min(found, {}, &Hit::dist).dist;
  travelled_.reset();
}

const Hit* CoincidentHits::find(int isf) const {
  // The binary search relies on the hits being in ascending order of isf, as assign() must receive
  // them.
  const Hit* hit = std::ranges::lower_bound(is_, isf, {}, &Hit::isf);
  return hit != is_.end() && hit->isf == isf ? hit : nullptr;
}

bool CoincidentHits::awaits(int isf) const {
  const Hit* hit = find(isf);
  return hit && is_pending(*hit);
}

const Hit* CoincidentHits::first_pending() const {
  const Hit* hit = std::ranges::find_if(is_, is_pending);
  return hit == is_.end() ? nullptr : hit;
}

// A sweep without a result may still unlock the next. With component 5 innermost and both faces of
// component 3 pending, the first sweep enters 3 silently and the second leaves it: 2, 1, 0
// pending, and null is returned.
const Hit* CoincidentHits::select(VolumeStack& volumes, const Model& model) {
  for (auto left = std::ranges::count_if(is_, is_pending); left > 0;) {
    if (const Hit* hit = Selection(is_, volumes, model).run()) return hit;
    const auto before = std::exchange(left, std::ranges::count_if(is_, is_pending));
    // No hit has changed its state, so further sweeps would repeat this one for ever.
    if (left == before) break;
  }
  return nullptr;
}

double CoincidentHits::step_to(const Hit& hit) {
  // The first step goes to the nearest hit, whichever was selected, and no step goes back. With
  // hits at 10.0 and 10.1 of which the farther is selected twice, the steps are 10.0 and 0.1; the
  // nearer one then gets 0.
  const double step = travelled_ ? std::max(hit.dist - *travelled_, 0.) : nearest_;
  travelled_ = travelled_.value_or(0.) + step;
  return step;
}

const Surface* CoincidentHits::entered_surface(const Model& model) const {
  const Surface* entered = nullptr;
  for (const Hit& hit : is_) {
    const Surface& surface = model.sf(hit.isf);
    if (is_pending(hit) && hit.cosd > 0 && !is_passive(next_letter(surface)) &&
        model.cp(surface.icp).has_volume()) {
      entered = &surface;
    }
  }
  return entered;
}

// Surface isf keeps its state, as the ray is on it. cosd still belongs to the old direction until
// aim() is called.
void CoincidentHits::turn_around(int isf) {
  for (Hit& hit : is_) {
    if (hit.isf == isf || hit.state == ignored) continue;
    hit.state = is_pending(hit) ? behind : pending;
    hit.du = -hit.du;
  }
}

void CoincidentHits::aim(const Ray& ray, const Model& model) {
  for (Hit& hit : is_) {
    if (!is_pending(hit)) continue;
    const Surface& surface = model.sf(hit.isf);
    hit.cosd = cosine_between(ray, surface);
    if (std::abs(surface.c.t) >= kNearlyZero) {
      // Where it meets a curved surface, its normal may lean far from that at the apex.
      const double normal = normal_at(surface, hit.at.v);
      // This is the cosine of the angle between ray and local normal: 0 and 60 degrees give 0.5.
      hit.cosd = ray.cos_ang * std::cos(normal) + ray.sin_ang * std::sin(normal);
    }
    // du and cosd must not agree in sign. With du = -1 a cosd of 0.8 is kept; after turn_around()
    // has made du 1, the same surface has to be met with a negative cosd.
    if (std::abs(hit.cosd) < kGrazingCosine || hit.du * hit.cosd > 0) hit.state = ignored;
  }
}

}  // namespace beamlay
