/*
 * Holds the single state, built on the first call of state() and kept until the process ends.
 */
#include "api/state.hpp"

namespace beamlay {

State& state() {
  static State the_state;
  return the_state;
}

State& started_state() {
  if (!state().started) tessra::fatal("Call of BL_INIT missing!  Aborted.");
  return state();
}

void bl_msg(int type, std::string_view text, const BlMessageOptions& options) {
  state().messages.report(type, text, options);
}

}  // namespace beamlay
