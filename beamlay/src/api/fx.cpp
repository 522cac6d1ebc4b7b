/*
 * Writes a chosen beam as a Fresnix program file and, on request, starts the simulator on it.
 * bl_fx first selects the beam and has the program lines made; if either step yields nothing, it
 * returns with no file written and the chosen beam unchanged. After that it finishes the pending
 * pages, makes the beam the current one and writes the file.
 */
#include <optional>
#include <string>

#include "api/state.hpp"
#include "beamlay/export.hpp"
#include "export/fresnix_program.hpp"
#include "export/fresnix_text.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/environment.hpp"
#include "tessra/programs.hpp"

namespace beamlay {
namespace {

std::string default_name(int ib) {
  const std::string program = tessra::arg(0);
  // For the program path "/opt/bin/laser" and beam 3 this gives "laser_3_fx". Without a separator,
  // find_last_of returns npos, which wraps to 0 when 1 is added, so the whole string is kept.
  return program.substr(program.find_last_of("/\\") + 1) + "_" + i2c(ib) + "_fx";
}

void run_fxcr(const std::string& file, const Messages& messages) {
  messages.note("");
  if (tessra::find_program("fxcr")) {
    run_simulator("Fresnix", {"fxcr"}, file, messages);
  } else {
    messages.warning("No path to Fresnix executable 'fxcr'!");
  }
}

}  // namespace

void bl_fx(const BlFxOptions& options) {
  constexpr std::string_view kRoutine = "BL_FX";
  const tessra::CallScope scope(kRoutine);
  State& library = state();
  const Messages& messages = library.messages;
  const auto beam = TracedBeam::select({library.model, library.trace, library.settings, messages},
                                       kRoutine, options.ib, options.frs, options.lrs);
  if (!beam) return;
  const std::string name = base_name(options.file, ".f90", default_name(options.ib));
  const std::optional<Lines> lines = fresnix_program(*beam, name, options);
  if (!lines) return;

  finish_pending_pages(library);  // They show the beam that was chosen until now.
  // beam_style takes the first segment of this beam when a later drawing names none.
  library.trace.ib_ = options.ib;
  tessra::r2c(0., {}, kFresnixFormat);
  const std::string file = name + ".f90";
  write_lines(file, *lines, messages);
  if (options.plot >= 2) run_fxcr(file, messages);
}

}  // namespace beamlay
