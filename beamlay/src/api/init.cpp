/*
 * Starts the library on the first bl_init and begins a fresh page on each later one. The output
 * name and message filter are taken first, because closing the former page or the start-up
 * messages may already use them. Then the page settings go back to their defaults, a page is
 * opened if plotting is on, and the old frames, layout and totals are dropped.
 */
#include "api/state.hpp"
#include "beamlay/life_cycle.hpp"
#include "model/outlines.hpp"
#include "quillo/document.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/environment.hpp"
#include "tessra/text.hpp"
#include "tessra/units.hpp"
#include "tessra/version.hpp"

namespace beamlay {
namespace {

void check_version(const std::string& library, std::string_view found, const std::string& minimum,
                   const Messages& messages) {
  if (tessra::compare_padded(found, minimum) >= 0) return;
  messages.error("Beamlay " + std::string(version) + " requires " + library + " version " +
                 minimum + " or newer!");
}

void start_library(State& state, const BlInitOptions& options) {
  if (!options.prt || tessra::c2l(*options.prt).starts_with('x')) {
    state.messages.set_filter(tessra::kAllLevels);
  }
  check_version("Tessra", tessra::version, "0.41g", state.messages);
  check_version("Quillo", quillo::version, "0.88d", state.messages);
  state.messages.note("\\\\This is Beamlay (Version " + std::string(version) + ")\\\\");

  // The unit survives bl_exit, so a restarted library goes on with the one it reserved before.
  if (!state.bl_out) state.bl_out = tessra::gun();
  if (!options.psout) state.settings.psout_ = tessra::program_name();
  state.settings.reports = {};
  state.settings.nice_ = 0;
  // Must be set before bl_init reaches bl_reset, which is fatal while the library counts as not
  // started.
  state.started = true;
}

void reset_page_settings(Settings& settings) {
  settings.format = {};
  settings.defaults = {};
  settings.style = {};
  settings.tolerances = {};
}

/// Takes the units named in `list`, and converts the lengths among the settings to them.
void change_units(Settings& settings, std::string_view list, const Messages& messages) {
  Units& units = settings.units;
  // Read before select() replaces it. When unit_ goes from 0.001 to 0.01, a length of 5 becomes 5
  // * 0.001 / 0.01 = 0.5.
  const double former_unit = units.unit_;
  units.select(list, messages);
  for (double* length : {&settings.lambda_, &settings.tolerances.dztol_}) {
    *length = *length * former_unit / units.unit_;
  }
}

}  // namespace

void bl_init(const BlInitOptions& options) {
  const tessra::CallScope scope("BL_INIT");
  State& library = state();
  Settings& settings = library.settings;
  if (options.psout) settings.psout_ = tessra::trim(*options.psout);
  if (options.prt) library.messages.set_filter(*options.prt);
  if (library.started) {
    // Mode 1 finishes the drawing and closes the layout but leaves the library started.
    bl_exit(1);
  } else {
    start_library(library, options);
  }

  settings.plot_ = options.plot.value_or(settings.plot_);
  reset_page_settings(settings);
  // Has to follow the reset, which would overwrite the converted tolerance.
  if (options.units) change_units(settings, *options.units, library.messages);
  if (settings.plot_) begin_page(library.document, settings.psout_, options);

  library.model.forget_frames();
  dfos(library.model, kLayoutOutline);
  bl_reset(2);
  // Cleared last, because bl_reset(2) adds the layout it drops to the totals.
  library.totals = {};
}

}  // namespace beamlay
