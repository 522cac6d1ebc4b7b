/*
 * Tests line reading, opening and removing files, failed writes, and the unit functions built on
 * them. Write errors are provoked with /dev/full, a Linux device on which writing fails as if the
 * disk were full. As output is buffered, such an error may show long after the write, and the
 * tests follow it to the different places where it must be reported.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using support::capture;
using support::read_file;
using support::write_file;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> all_lines(LineReader reader) {
  std::vector<std::string> lines;
  while (const auto line = reader.read_line()) lines.push_back(*line);
  // The loop ends at the end of the file and on a read error alike; only failed tells them apart.
  EXPECT_FALSE(reader.failed());
  return lines;
}

TEST(Files, LinesMayHaveAnyLengthAndEnding) {
  const std::string long_line(100000, 'x');
  // Covers a carriage return before the line feed, an empty line, a very long line and a last line
  // without an ending.
  write_file("in", "a\r\n\n" + long_line + "\nlast");
  EXPECT_THAT(all_lines(LineReader::open("in").value()), ElementsAre("a", "", long_line, "last"));
  ASSERT_NE(std::freopen("in", "r", stdin), nullptr);
  EXPECT_EQ(read_line(stdin_), "a");
  // This new reader must go on at the second line, so the one used before may not have swallowed
  // more than its own line.
  EXPECT_THAT(all_lines(LineReader::standard_input()), ElementsAre("", long_line, "last"));
}

TEST(Files, OnlyRealFilesAreOpenedOrRemoved) {
  write_file("in", "");
  std::filesystem::create_directory("folder");
  // The second name holds a null byte: passed on as a C string it would be cut to "in" and match
  // the existing file.
  for (const std::string& name : {std::string("folder"), std::string("in\0x", 4), std::string()}) {
    EXPECT_FALSE(LineReader::open(name)) << name;
    EXPECT_FALSE(remove_file(name)) << name;
    EXPECT_FATAL(OutputFile{name}, "Cannot open file '");
  }
  EXPECT_TRUE(remove_file("in"));
  EXPECT_FALSE(file_exists("in"));
}

TEST(Files, AFullDiskIsFatalWhereverItShows) {
  const std::string text = "Cannot write file '/dev/full'!";
  // The text waits in the buffer, so the error comes up only when the temporary is destroyed.
  EXPECT_FATAL(OutputFile("/dev/full").write("until the scope ends"), text);
  EXPECT_FATAL((open_unit(10, "/dev/full"), write_line(10, "x"), close_unit(10)), text);
  // The unit is left open, and the flush at exit has to find the error.
  EXPECT_FATAL((open_unit(10, "/dev/full"), write_line(10, "x"), std::exit(0)), text);
  const auto after_a_program = [] {
    OutputFile file("/dev/full");
    file.write("x");
    // run_program flushes all streams without looking at the result, so the failure must be kept
    // until close reports it.
    run_program({"true"});
    file.close();
  };
  EXPECT_FATAL(after_a_program(), text);
  const auto as_message_file = [] {
    open_unit(10, "/dev/full");
    message_units().u_werm = 10;
    msg(Level::warning, std::string(100000, 'x'));
  };
  EXPECT_FATAL(as_message_file(), text);
  const auto on_standard_output = [] {
    ASSERT_NE(std::freopen("/dev/full", "w", stdout), nullptr);
    msg(Level::note, "lost");
    // The flush before the warning loses the note and is not checked; the flush at exit must still
    // notice.
    msg(Level::warning, "flushes the note");
    std::exit(0);
  };
  EXPECT_FATAL(on_standard_output(), "Cannot write to standard output!");
}

TEST(Files, TheExitRoutineMayStillUseTheFileThatFailed) {
  // Static, so that the exit routine reaches it without a capture. That routine writes to the very
  // file whose failure called it, and must still get to its end.
  static std::optional<OutputFile> document;
  const auto close_down = [] {
    document->write_line("trailer");
    document.reset();
    write_line(stderr_, "closed down");
  };
  EXPECT_FATAL(document.emplace("/dev/full", close_down).write(std::string(100000, 'x')),
               "No space left on device.\nclosed down\n");
}

TEST(Units, WriteInquireAndReadBack) {
  open_unit(10, "first");
  write_text(10, "a");
  write_line(10, "b");
  flush_unit(10);
  EXPECT_EQ(read_file("first"), "ab\n");
  write_line(10, "c");
  EXPECT_EQ(unit_path(10), "first");
  // Opening the unit again closes the writer, which is why the unflushed "c" can be read back.
  open_unit(10, "first", {.access = Access::read});
  EXPECT_EQ(read_line(10), "ab");
  EXPECT_EQ(read_line(10), "c");
  EXPECT_EQ(read_line(10), std::nullopt);
  EXPECT_FATAL(write_line(10, "x"), "Unit 10 is not open for writing!");
  close_unit(10);
  EXPECT_FALSE(unit_is_open(10));
  EXPECT_FATAL(open_unit(stdout_, "x"), "Cannot open file 'x' on unit 6!");
}

TEST(Units, NumbersRiseAndSkipOpenUnits) {
  open_unit(11, "taken");
  // 5 and 6 are standard units and are skipped. Later 11 is taken by an open file, so 12 follows
  // 10.
  EXPECT_EQ(capture([] { EXPECT_EQ(gun({.start = 5}), 7); }).err, "");
  EXPECT_EQ(gun({.start = 10}), 10);
  EXPECT_EQ(gun(), 12);
  EXPECT_THAT(capture([] { EXPECT_EQ(gun({.start = 10}), 10); }).err,
              HasSubstr("New start value is <= then already assigned unit number(s)!"));
  // The call before handed out 10, so the range starts and ends at 11, which is still open.
  EXPECT_FATAL(gun({.last = 11}), "No unused unit found in range from 11 to 11!");
}

}  // namespace
}  // namespace tessra
