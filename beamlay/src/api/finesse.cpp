/*
 * Turns a traced beam into a FINESSE input file and may run `kat` on it. The public overloads
 * reduce their commands to a list of lines, which finesse() appends to the lines of the layout. It
 * then checks the wavelength, writes the file and decides on the run, in that order.
 */
#include <optional>
#include <string>
#include <vector>

#include "api/state.hpp"
#include "beamlay/export.hpp"
#include "export/finesse_checks.hpp"
#include "export/finesse_file.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/files.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

// A file that cannot be opened gives an error and an empty list, so the layout is still written
// but `kat` is not run. Only trailing blanks are cut: "eod  " ends the commands, while " EOD"
// counts as one.
Lines commands_in_file(std::string_view name, const Messages& messages) {
  if (name.empty()) return {};
  std::optional<tessra::LineReader> file = tessra::LineReader::open(name);
  if (!file) {
    messages.error("File \"" + std::string(name) + "\" not found or cannot be opened!");
    return {};
  }
  Lines commands;
  while (const std::optional<std::string> line = file->read_line()) {
    const std::string_view command = tessra::trim_right(*line);
    if (tessra::c2u(command) == "EOD") break;
    commands.emplace_back(command);
  }
  return commands;
}

// Each word becomes an argument of its own: the options "-a -b" give the command `kat`, `-a`,
// `-b`.
void run_kat(const std::string& file, std::string_view options, const Messages& messages) {
  std::vector<std::string> command = {"kat"};
  for (const std::string_view word : tessra::split_words(options)) command.emplace_back(word);
  run_simulator("FINESSE", command, file, messages);
}

void finesse(const Lines& commands, const BlFinesseOptions& options) {
  constexpr std::string_view kRoutine = "BL_FINESSE";
  const tessra::CallScope scope(kRoutine);
  const State& library = state();
  const Settings& settings = library.settings;
  const Messages& messages = library.messages;
  const auto beam = TracedBeam::select({library.model, library.trace, settings, messages}, kRoutine,
                                       options.ib, options.frs, options.lrs);
  if (!beam) return;

  // Called for the format it leaves stored, not for its text. It follows the selection, so a beam
  // that cannot be selected leaves the stored code alone.
  tessra::r2c(0., {}, kFinesseFormat);
  // With `psout_` "run", beam 2 and no `katfile`, this gives "run_2.kat".
  const std::string file =
      base_name(options.katfile, ".kat", settings.psout_ + "_" + i2c(options.ib)) + ".kat";
  std::optional<Lines> lines = finesse_layout(*beam);
  if (!lines) {
    tessra::remove_file(file);  // One from an earlier run would pass for this layout's.
    return;
  }
  lines->insert(lines->end(), commands.begin(), commands.end());

  // In metres: 0.001064 in a layout in mm, times 0.001, gives 1.064e-6.
  const double wavelength = settings.lambda_ * settings.units.unit_;
  // Must come before the file is written, because its result decides whether a `lambda` line is
  // added.
  const FinesseChecks checks = check_finesse(file, wavelength, messages);
  if (checks.takes_wavelength) lines->push_back("lambda " + finesse_number(wavelength));
  write_lines(file, *lines, messages);
  if (checks.passed && !commands.empty()) run_kat(file, options.options, messages);
}

}  // namespace

void bl_finesse(std::string_view cmds, const BlFinesseOptions& options) {
  finesse(commands_in_file(tessra::trim(cmds), state().messages), options);
}

void bl_finesse(const tessra::CharArray& cmds, const BlFinesseOptions& options) {
  Lines commands(cmds.begin(), cmds.end());
  std::erase(commands, "");
  finesse(commands, options);
}

void bl_finesse(std::initializer_list<std::string_view> cmds, const BlFinesseOptions& options) {
  // Naming the type selects the overload for arrays; passing the list on as it is would call this
  // function again.
  bl_finesse(tessra::CharArray(cmds), options);
}

}  // namespace beamlay
