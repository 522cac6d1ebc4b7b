#include "tessra/files.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <utility>

#include "state.hpp"
#include "tessra/message.hpp"

namespace tessra {
namespace {

/// The system would cut a path at a null character, and so reach another file.
bool is_whole_path(std::string_view path) {
  return path.find('\0') == std::string_view::npos;
}

bool flush_stream(std::FILE* stream) {
  errno = 0;
  // The error flag also tells of an earlier flush of all streams at once.
  return std::fflush(stream) == 0 && std::ferror(stream) == 0;
}

}  // namespace

OutputFile::OutputFile(std::string_view path, ExitRoutine exitproc)
    : path_(path), exitproc_(exitproc) {
  errno = EINVAL;
  if (is_whole_path(path)) stream_ = std::fopen(path_.c_str(), "wb");
  if (stream_ == nullptr) fail("Cannot open file '" + path_ + "' for writing!");
}

OutputFile::OutputFile(std::FILE* stream, ExitRoutine exitproc)
    : stream_(stream), exitproc_(exitproc) {}

OutputFile OutputFile::standard_output(ExitRoutine exitproc) {
  return {stdout, exitproc};
}

OutputFile::OutputFile(OutputFile&& other) noexcept {
  *this = std::move(other);
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this == &other) return *this;
  close();
  path_ = std::move(other.path_);
  stream_ = std::exchange(other.stream_, nullptr);
  exitproc_ = other.exitproc_;
  failed_ = other.failed_;
  remove_on_failure_ = other.remove_on_failure_;
  return *this;
}

OutputFile::~OutputFile() {
  if (close_stream()) return;
  // The owner is half destroyed, maybe as a static while the process exits.
  state().stage = Stage::exiting;
  fail_to_write();
}

void OutputFile::write(std::string_view text) {
  if (failed_ || text.empty()) return;
  if (stream_ == nullptr) {
    errno = EBADF;
    fail_to_write();
  }
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) fail_to_write();
}

void OutputFile::write_line(std::string_view text) {
  write(text);
  write("\n");
}

void OutputFile::flush() {
  if (stream_ != nullptr && !flush_stream(stream_)) fail_to_write();
}

void OutputFile::close() {
  if (!close_stream()) fail_to_write();
}

bool OutputFile::close_stream() {
  std::FILE* const stream = std::exchange(stream_, nullptr);
  if (stream == nullptr) return true;
  const bool flushed = flush_stream(stream);
  if (stream != stdout) return std::fclose(stream) == 0 && flushed;
  std::clearerr(stream);  // Others write here too; one report of a failure is enough.
  return flushed;
}

void OutputFile::fail_to_write() {
  fail(path_.empty() ? "Cannot write to standard output!" : "Cannot write file '" + path_ + "'!");
}

void OutputFile::fail(std::string text) {
  if (errno != 0) text.append("  ").append(std::strerror(errno)).append(".");
  failed_ = true;
  close_stream();
  if (remove_on_failure_) remove_file(path_);
  // To the screen, since this may be the very file that takes the messages.
  fatal(text, {.unit = stderr_, .exitproc = exitproc_});
}

LineReader::LineReader(std::string_view path, std::unique_ptr<std::istream> file)
    : path_(path), file_(std::move(file)) {}

LineReader::LineReader(LineReader&& other) noexcept = default;
LineReader& LineReader::operator=(LineReader&& other) noexcept = default;
LineReader::~LineReader() = default;

std::optional<LineReader> LineReader::open(std::string_view path) {
  if (!file_exists(path)) return std::nullopt;
  auto file = std::make_unique<std::ifstream>(std::string(path), std::ios::binary);
  if (!file->is_open()) return std::nullopt;
  return LineReader(path, std::move(file));
}

LineReader LineReader::standard_input() {
  // A terminal can deliver more after an end of input.
  std::clearerr(stdin);
  std::cin.clear();
  return {{}, nullptr};
}

std::optional<std::string> LineReader::read_line() {
  if (!file_) std::fflush(stdout);  // A prompt must show before we wait for its answer.
  std::string line;
  if (!std::getline(file_ ? *file_ : std::cin, line)) return std::nullopt;
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

bool LineReader::failed() const {
  return file_ ? file_->bad() : std::cin.bad() || std::ferror(stdin) != 0;
}

bool file_exists(std::string_view path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return is_whole_path(path) && exists(status) && !is_directory(status);
}

bool remove_file(std::string_view path) {
  std::error_code error;
  return file_exists(path) && std::filesystem::remove(path, error);
}

}  // namespace tessra
