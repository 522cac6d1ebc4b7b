// Starting other programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

/// How the run of a program came to its end.
enum class RunOutcome { exited, signalled, not_started };

struct RunResult {
  RunOutcome outcome = RunOutcome::not_started;
  /// The exit status, the number of the signal, or the system's error number, by `outcome`.
  int code = 0;

  [[nodiscard]] bool succeeded() const { return outcome == RunOutcome::exited && code == 0; }
};

struct RunOptions {
  /// A file that is created or emptied and takes the program's standard output (default: ours).
  /// When it cannot be opened, the program is not started.
  std::optional<std::string_view> output{};
};

/// Runs the program `command[0]`, looked up on PATH unless it holds a slash, with the remaining
/// elements as its arguments, and waits for it. No shell sees them. All that this process has
/// written so far is flushed first.
RunResult run_program(const std::vector<std::string>& command, const RunOptions& options = {});

/// The path of the executable file that `run_program` would start for `name`, if there is one.
std::optional<std::string> find_program(std::string_view name);

/// Prints two lines on standard output, each `label` followed by a figure for the memory use of
/// this process: the first from `top`, the second from `ps`.
void mem_usage(std::string_view label);

}  // namespace tessra
