/*
 * Copies the options of one bl_set call into the shared settings. An absent option leaves its
 * setting alone, except for report switches that depend on another one. The message filter changes
 * first, so that it already governs the errors of the later steps. Data for an optical medium go
 * into the model at the end.
 */
#include "api/state.hpp"
#include "beamlay/settings.hpp"
#include "quillo/colors.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

template <class Setting, class Value>
void take(Setting& setting, const std::optional<Value>& value) {
  if (value) setting = *value;
}

void take_switch(bool& setting, std::optional<int> value) {
  // Zero and negative values switch off; an absent value changes nothing.
  if (value) setting = *value > 0;
}

void set_reports(Settings& settings, const BlSetOptions& options, const Messages& messages) {
  take(settings.format.pri, options.pri);
  take(settings.wri, options.wri);
  // A refused number leaves the former one in force, and the remaining options are still applied.
  if (options.nsdc && *options.nsdc < 1) {
    messages.error("Number of significant digits must be at least 1!  Ignored.");
  } else if (options.nsdc) {
    // Integer division drops digits from the right until two are left: 1234 becomes 123 and then
    // 12, and 100 becomes 10.
    settings.format.nsdc = *options.nsdc;
    while (settings.format.nsdc > 99) settings.format.nsdc /= 10;  // Two digits count.
  }

  ReportSwitches& reports = settings.reports;
  take_switch(reports.iprsd, options.iprsd);
  take_switch(reports.ipctl, options.ipctl);
  take_switch(reports.iwctl, options.iwctl);
  take_switch(reports.ipind, options.ipind);
  take(reports.pcad_, options.pcad);
  // When both are given, pcld2 takes precedence over pcld.
  take(reports.pcld_, options.pcld2 ? options.pcld2 : options.pcld);
  take(reports.pstat_, options.pstat);

  // Test cycles and interferences are reported only within a printed table.
  if (tessra::is_blank(settings.format.pri)) reports.iprsd = false;
  // These switches are cleared in the settings themselves, not just passed over. A later call that
  // only sets pri therefore does not bring them back; iprsd and its dependents must be asked for
  // again.
  if (!reports.iprsd) reports.ipctl = reports.ipind = false;
}

void set_surface_defaults(SurfaceDefaults& defaults, const BlSetOptions& options) {
  take(defaults.dpl_, options.dpl);
  take(defaults.dpr_, options.dpr);
  take(defaults.dpt_, options.dpt);
  take(defaults.ipart, options.ipart);
  // When both are given, mct2 takes precedence over mct.
  take(defaults.mct_, options.mct2 ? options.mct2 : options.mct);
  take(defaults.dtun_, options.dtun);
}

// The two tolerances last until the next bl_init, which restores their defaults. The wavelength,
// tlt_, mnrp and nice_ carry over to later pages.
void set_tracing(Settings& settings, const BlSetOptions& options, const Messages& messages) {
  if (options.lambda) settings.set_wavelength(*options.lambda, messages);
  take(settings.tolerances.toni_, options.toni);
  take(settings.tolerances.dztol_, options.dztol);
  take(settings.tlt_, options.tlt);
  take(settings.mnrp, options.mnrp);
  take(settings.nice_, options.nice);
}

void set_style(DrawingStyle& style, const BlSetOptions& options) {
  take(style.lcrs, options.lcrs);
  take(style.lcds, options.lcds);
  take(style.lcns, options.lcns);
  take(style.lchs, options.lchs);
  take(style.lwcs, options.lwcs);
  take(style.icc_, options.icc);
  if (options.icc) quillo::get_color(style.rgb_d, *options.icc);
  take(style.icwis, options.icwis);
  take(style.icwit, options.icwit);
  take(style.rwi_, options.rwi);
  take(style.wismin_, options.wismin);
}

}  // namespace

void bl_set(const BlSetOptions& options) {
  const tessra::CallScope scope("BL_SET");
  State& library = started_state();
  Settings& settings = library.settings;
  Messages& messages = library.messages;

  if (options.prt) messages.set_filter(*options.prt);
  set_reports(settings, options, messages);
  set_surface_defaults(settings.defaults, options);
  set_tracing(settings, options, messages);
  take(settings.fslb_, options.fslb);
  // With plotting off the style options are dropped, not kept for a later page.
  if (settings.plot_) set_style(settings.style, options);
  // By the time a bad medium number is reported, the other options of the call have taken effect.
  if (!set_om(library.model, messages, options.n, {options.rix, options.abs, options.tlc})) {
    messages.error(bad_medium_number());
  }
}

}  // namespace beamlay
