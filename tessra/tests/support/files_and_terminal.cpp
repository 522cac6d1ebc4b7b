/*
 * Helpers that let tests compare files, terminal output and the verdict of outside tools as plain
 * strings. File errors are recorded as non-fatal test failures, so the calling test carries on.
 */
#include "support/files_and_terminal.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace support {

std::string read_file(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << name;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void write_file(const std::string& name, std::string_view content) {
  std::ofstream file(name, std::ios::binary);
  // Flushing inside the check brings a late write error to light; the destructor would swallow it.
  EXPECT_TRUE(file << content << std::flush) << "cannot write " << name;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream stream{std::string(text)};
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

int count_of(std::string_view text, std::string_view piece) {
  int count = 0;
  // Moving on by the whole piece finds "aa" once in "aaa"; `piece` must not be empty, or the
  // search would never advance.
  for (auto at = text.find(piece); at != text.npos; at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

Terminal capture(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  action();
  // Braces evaluate left to right, and each call also ends its capture.
  return {testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

CommandResult run_command(const std::string& command) {
  CommandResult result;
  std::FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return result;
  // `c` is an int so that EOF stays distinct from a 0xFF byte.
  for (int c = 0; (c = std::fgetc(pipe)) != EOF;) result.output += static_cast<char>(c);
  result.succeeded = pclose(pipe) == 0;
  return result;
}

}  // namespace support
