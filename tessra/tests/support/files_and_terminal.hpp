#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// The whole of a file; a missing one fails the test.
std::string read_file(const std::string& name);
void write_file(const std::string& name, std::string_view content);

/// The lines of `text` without their line ends.
std::vector<std::string> lines_of(std::string_view text);

/// How often `piece` stands in `text`, without overlap.
int count_of(std::string_view text, std::string_view piece);

struct Terminal {
  std::string out;  ///< Standard output: notes and tables.
  std::string err;  ///< Standard error: warnings and errors.
};

/// What `action` writes to the terminal.
Terminal capture(const std::function<void()>& action);

struct CommandResult {
  bool succeeded = false;  ///< It ended with exit status 0.
  std::string output;      ///< Standard output and standard error.
};

/// Runs a tool that judges our files, through the shell.
CommandResult run_command(const std::string& command);

}  // namespace support

/// The statement ends the process with exit status 3 and `text` on standard error.
#define EXPECT_FATAL(statement, text) \
  EXPECT_EXIT(statement, testing::ExitedWithCode(3), testing::HasSubstr(text))
