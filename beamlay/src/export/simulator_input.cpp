/*
 * Lays out comments and file names for the simulator exports, writes the finished lines to disk
 * and starts a simulator on a file. The functions share no state, and the file has to be written
 * before the run that reads it.
 */
#include "export/simulator_input.hpp"

#include <algorithm>

#include "tessra/files.hpp"
#include "tessra/programs.hpp"
#include "tessra/text.hpp"

namespace beamlay {

std::string with_comment(std::string line, std::string_view comment, std::size_t least_column) {
  constexpr std::size_t kTabWidth = 8;
  // The two extra places leave at least one blank before the comment, so the padding never cuts
  // the line. With the default column 40, a line of 38 characters gets its comment at column 40,
  // one of 39 at column 48.
  const std::size_t next_tab = (line.size() + 2 + kTabWidth - 1) / kTabWidth * kTabWidth;
  line.resize(std::max(least_column, next_tab) - 1, ' ');
  return line.append(tessra::trim_right(comment));
}

std::string base_name(std::string_view given, std::string_view extension, std::string fallback) {
  std::string_view name = tessra::trim(given);
  if (name.empty()) return fallback;
  // One extension at most is removed: with ".f", "a.f.f" becomes "a.f".
  if (name.ends_with(extension)) name.remove_suffix(extension.size());
  return std::string(name);
}

void write_lines(const std::string& path, const Lines& lines, const Messages& messages) {
  tessra::OutputFile file(path, messages.exit_routine());
  file.remove_on_failure();
  for (const std::string& line : lines) file.write_line(line);
  file.close();
}

// `command` must come with the executable in front, since the last message quotes its first
// element.
void run_simulator(const std::string& simulator, std::vector<std::string> command,
                   const std::string& file, const Messages& messages) {
  command.push_back(file.starts_with('-') ? "./" + file : file);  // Or it would be an option.
  const tessra::RunResult result = tessra::run_program(command);
  if (result.succeeded()) return;
  switch (result.outcome) {
    case tessra::RunOutcome::exited:
      return messages.error(simulator + " returned with error code " + i2c(result.code));
    case tessra::RunOutcome::signalled:
      return messages.error(simulator + " was ended by signal " + i2c(result.code));
    case tessra::RunOutcome::not_started:
      return messages.error(simulator + " executable '" + command.front() + "' cannot be started!");
  }
}

}  // namespace beamlay
