/*
 * Finds lenses and cavities of the current model by name or number. A name without a match gives
 * -1, whereas a number without an entry raises a fatal message.
 */
#include "beamlay/results.hpp"

#include "api/state.hpp"
#include "tessra/text.hpp"

namespace beamlay {

int bl_lens(std::string_view name) {
  // Number 0 holds no lens and has a blank name.
  return state().model.ls.find(name).value_or(tessra::is_blank(name) ? 0 : -1);
}

int bl_cavity(std::string_view name) {
  const Model& model = state().model;
  int found = -1;
  int latest_entry = 0;
  for (int k = 1; k <= model.mnca(); ++k) {
    const CavityData& cavity = model.ca(k);
    // Among cavities of the same name the one with the largest iseg wins, and on a tie the first.
    // With iseg 4, 9 and 0 the second is returned; an iseg of 0 never matches, as the comparison
    // starts from 0.
    if (cavity.iseg > latest_entry && model.sf(cavity.isf).name() == tessra::trim_right(name)) {
      found = k;
      latest_entry = cavity.iseg;
    }
  }
  return found;
}

const Lens& lenses(int k) {
  const State& library = state();
  if (!library.model.ls.contains(k)) library.messages.fatal("There is no lens #" + i2c(k) + "!");
  return library.model.ls(k);
}

const CavityData& cavities(int k) {
  const State& library = state();
  if (!library.model.ca.contains(k)) library.messages.fatal("There is no cavity #" + i2c(k) + "!");
  return library.model.ca(k);
}

}  // namespace beamlay
