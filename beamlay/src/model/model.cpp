/*
 * Clears parts of the model and fills its media. Surfaces share one array: forgetting the layout
 * cuts it above the beam start, forgetting the frames cuts it below the layout outline, so each
 * leaves the other's records.
 */
#include "model/model.hpp"

#include "model/allocators.hpp"

namespace beamlay {

std::string bad_medium_number() {
  return "Medium numbers must lie between 0 and " + i2c(kHighestMedium) + "!  Ignored.";
}

tessra::Array<Medium> Model::default_media() {
  tessra::Array<Medium> media(0, 1);
  media(0).rix = 1.;
  media(1).rix = 1.5;
  return media;
}

std::vector<int> Model::frames_showing(const Surface& surface, int frm) const {
  std::vector<int> frames = surface.frames;
  // A surface keeps its frame numbers when the frames are forgotten, so numbers above the current
  // count are dropped.
  std::erase_if(frames, [&](int k) { return k > nfrm() || (frm > 0 && k != frm); });
  return frames;
}

void Model::rewind() {
  for (int isf = kBeamStart; isf <= sf.upper(); ++isf) sf(isf).reading = {};
  for (Component& component : cp) component.heat.clear();
}

void Model::forget_layout() {
  sf.truncate(kBeamStart);
  if (sf.contains(kBeamStart)) sf(kBeamStart) = {};
  cp.truncate(kOutside);
  bm.truncate(0);
  ca.truncate(0);
  gd.truncate(0);
  medu.clear();
  closed = false;
}

void Model::forget_frames() {
  fr.truncate(0);
  sf.set_bounds(kLayoutOutline, sf.upper());
  extent = kEmptyWindow;
}

bool set_om(Model& model, const Messages& messages, int i0, const MediumData& data) {
  const auto count =
      std::max({std::ssize(data.rixs), std::ssize(data.abss), std::ssize(data.tlcs)});
  if (count == 0) return true;
  // Both ends are tested before anything is allocated: three values from 999999 on would end at
  // 1000001 and are refused.
  if (!is_medium_number(i0) || !is_medium_number(i0 + count - 1)) return false;
  alloc_om(model, messages, i0 + static_cast<int>(count) - 1);

  // A shorter list leaves its field alone in the media beyond it.
  const auto store = [&](std::span<const double> values, double Medium::*field) {
    int med = i0;
    for (const double value : values) model.om(med++).*field = value;
  };
  store(data.rixs, &Medium::rix);
  store(data.abss, &Medium::abs);
  store(data.tlcs, &Medium::tlc);
  return true;
}

}  // namespace beamlay
