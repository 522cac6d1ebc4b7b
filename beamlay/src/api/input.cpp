/*
 * Reads layout data from a file, an array or no source at all into the shared model. The overloads
 * differ only in the source they build, and all of them end in read(), which first clears away a
 * layout that bl_exit has closed. Array and no-data calls go through input_c, which can also
 * restart ray segments at the origin where the data ended.
 */
#include "beamlay/input.hpp"

#include "api/state.hpp"
#include "reader/reader.hpp"
#include "reader/restart.hpp"
#include "tessra/call_stack.hpp"

namespace beamlay {
namespace {

/// Returns the origin at which the data ended.
Origin read(State& state, DataSource source, int frm) {
  finish_pending_pages(state);
  // bl_exit(1) leaves its layout in place but marked closed, so the next data replace it, while
  // data for an open layout add to it.
  if (state.model.closed) {
    forget_layout(state);
    state.trace.ir = 0;
  }
  return input(
      source, {state.model, state.settings, state.bound, state.document.groups, state.reader, frm});
}

void input_c(const CharArray* ca, const BlInputOptions& options) {
  const tessra::CallScope scope("BL_INPUT");
  State& library = started_state();
  const Messages& messages = library.messages;
  const Origin origin = read(
      library, ca ? DataSource::array(*ca, options.name, messages) : DataSource::no_data(messages),
      options.frm);
  restart_segments(options.rsl, origin, library.trace, library.model, messages);
  if (options.nb) *options.nb = library.model.nb();
}

}  // namespace

void bl_input(std::string_view file, const BlInputOptions& options) {
  const tessra::CallScope scope("BL_INPUT");
  State& library = started_state();
  if (auto source = DataSource::file(file, library.messages)) {
    read(library, std::move(*source), options.frm);
  }
  // Reported even when the file gave no source; the count is then that of the model as it stood.
  if (options.nb) *options.nb = library.model.nb();
}

void bl_input(const CharArray& ca, const BlInputOptions& options) {
  input_c(&ca, options);
}

void bl_input(std::initializer_list<std::string_view> ca, const BlInputOptions& options) {
  // The temporary array lives until this call returns, which covers the whole reading.
  bl_input(CharArray(ca), options);
}

void bl_input(const BlInputOptions& options) {
  input_c(nullptr, options);
}

}  // namespace beamlay
