/*
 * Holds the process-wide state, starts a document when a caller has not done so, and converts
 * stored lengths when the unit changes.
 */
#include "document/state.hpp"

#include "quillo/document.hpp"

namespace quillo {

State& plot_state() {
  static State state;
  return state;
}

void init_on_demand(const State& state, std::optional<std::string_view> prt) {
  if (state.document.init) return;
  state.messages.warning("Call of PS_INIT is missing!  A default call is performed automatically.");
  ps_init({.prt = prt});
}

void change_length_unit(State& state, double punit) {
  Settings& settings = state.settings;
  // The factor needs the old unit, so it is taken before the new one is stored. From 1 mm to 10 mm
  // it is 0.1, and a length of 50 becomes 5.
  const double usf = settings.units.p_unit / punit;
  settings.units.p_unit = punit;

  Pen& pen = state.graphics.pen;
  AxisDefaults& axes = settings.axes;
  for (double* length : {&pen.font.cfs, &pen.clw, &axes.i_fsat, &axes.i_fstl, &axes.i_lwax}) {
    *length *= usf;
  }
  for (double& corner : state.paper.bb) corner *= usf;
  if (state.graphics.remembered) state.graphics.remembered->cfs *= usf;
  settings.frames.f_posi = settings.frames.f_posi.scaled(usf);
  settings.frames.f_posi3d = settings.frames.f_posi3d.scaled(usf);
}

}  // namespace quillo
