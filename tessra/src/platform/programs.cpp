/*
 * Runs other programs and looks them up along PATH. A run flushes this process's output, spawns
 * the child and then waits for it, so the call returns once the child has ended or has failed to
 * start. Failures are returned, not reported: the number beside the outcome is an errno value, a
 * signal or an exit code, depending on that outcome.
 */
#include "tessra/programs.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tessra/files.hpp"

namespace tessra {
namespace {

constexpr mode_t kReadableAndWritable = 0666;

/// Starts the program; the result is 0 or the system's error number.
int spawn(pid_t& child, std::vector<std::string> command, const RunOptions& options) {
  // The pointers lead into this function's own copy of the words, which must stay unchanged until
  // the spawn; the null pointer ends the list.
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  const std::string output(options.output.value_or(""));
  posix_spawn_file_actions_t actions;
  int error = posix_spawn_file_actions_init(&actions);
  if (error != 0) return error;
  if (options.output) {
    error = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, kReadableAndWritable);
  }
  if (error == 0) error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

RunResult wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return {RunOutcome::not_started, errno};
  }
  // WEXITSTATUS means something only for a child that exited, so death by a signal is sorted out
  // first.
  if (WIFSIGNALED(status)) return {RunOutcome::signalled, WTERMSIG(status)};
  return {RunOutcome::exited, WEXITSTATUS(status)};
}

std::optional<std::string> if_executable(std::string path) {
  if (!file_exists(path) || access(path.c_str(), X_OK) != 0) return std::nullopt;
  return path;
}

}  // namespace

RunResult run_program(const std::vector<std::string>& command, const RunOptions& options) {
  if (command.empty()) return {RunOutcome::not_started, EINVAL};
  // Text still buffered here would otherwise appear after the child's output when both go to one
  // place.
  std::cout.flush();
  std::fflush(nullptr);  // A stream keeps a failure, and its owner reports it.
  pid_t child = 0;
  const int error = spawn(child, command, options);
  return error != 0 ? RunResult{RunOutcome::not_started, error} : wait_for(child);
}

std::optional<std::string> find_program(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return if_executable(std::string(name));
  const char* const variable = std::getenv("PATH");
  const std::string path = variable != nullptr ? variable : "/bin:/usr/bin";
  // The <= lets a trailing colon give one last, empty entry: for "/bin:" of size 5 the loop still
  // runs with start 5, and an empty entry stands for the current folder.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    const std::string folder = end > start ? path.substr(start, end - start) : ".";
    if (auto found = if_executable((folder + "/").append(name))) return found;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace tessra
