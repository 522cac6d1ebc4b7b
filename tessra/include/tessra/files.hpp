// Text files that close with their scope and use up no unit number. Paths are used as given.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessra {

/// A routine that closes a library down after a fatal message.
using ExitRoutine = void (*)();

/// A buffered file for writing. A failure to open, write or close it is a fatal message on the
/// screen that names the file. From then on the object ignores all calls, so that the exit routine
/// may go on using or destroy it.
class OutputFile {
 public:
  /// Creates or empties the file `path`. `exitproc` is called after a failure.
  explicit OutputFile(std::string_view path, ExitRoutine exitproc = nullptr);
  /// Standard output under the same rules; closing it only flushes it.
  static OutputFile standard_output(ExitRoutine exitproc = nullptr);

  OutputFile(OutputFile&& other) noexcept;
  /// Closes this file first.
  OutputFile& operator=(OutputFile&& other) noexcept;
  /// Closes the file. A failure here is fatal too, but calls no exit routine.
  ~OutputFile();

  /// Has a failure to write delete the file, for one that is of no use unless it is whole.
  void remove_on_failure() { remove_on_failure_ = true; }

  /// Writes `text` and leaves the line open.
  void write(std::string_view text);
  /// Writes `text` and ends the line.
  void write_line(std::string_view text = {});
  /// Hands what is buffered to the system.
  void flush();
  /// Flushes and closes the file; harmless when it is closed already.
  void close();

  /// The path under which the file was opened; empty for standard output.
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  OutputFile(std::FILE* stream, ExitRoutine exitproc);
  bool close_stream();
  [[noreturn]] void fail_to_write();
  [[noreturn]] void fail(std::string text);

  std::string path_;
  std::FILE* stream_ = nullptr;
  ExitRoutine exitproc_ = nullptr;
  bool failed_ = false;
  bool remove_on_failure_ = false;
};

/// Reads a file or standard input in lines of any length.
class LineReader {
 public:
  /// A reader at the start of `path`; none when that is missing, unreadable or a directory.
  static std::optional<LineReader> open(std::string_view path);
  /// A reader of standard input. It takes no more than the lines asked for and leaves it open.
  static LineReader standard_input();

  LineReader(LineReader&& other) noexcept;
  LineReader& operator=(LineReader&& other) noexcept;
  ~LineReader();

  /// The next line without its LF or CRLF, which the last line may lack. None at the end of the
  /// input and after a failure.
  std::optional<std::string> read_line();
  /// Whether reading stopped because of a failure and not at the end of the input.
  [[nodiscard]] bool failed() const;

  /// The path under which the file was opened; empty for standard input.
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  LineReader(std::string_view path, std::unique_ptr<std::istream> file);

  std::string path_;
  std::unique_ptr<std::istream> file_;  // None for standard input.
};

/// Whether `path` names something other than a directory.
bool file_exists(std::string_view path);

/// Deletes the file `path`; false when there is none or it cannot be deleted.
bool remove_file(std::string_view path);

}  // namespace tessra
