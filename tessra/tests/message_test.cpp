/*
 * Tests how msg formats and routes its text, how headers name the chain of callers, and how
 * routine calls are counted and timed. Output is captured from both standard streams and compared
 * character by character, including the terminal codes around a header. Names pushed with saft
 * stay on the stack when a test ends, unlike those of a CallScope, so several expected headers
 * rely on an empty stack at the start.
 */
#include <unistd.h>
#include <cstdio>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using support::capture;
using support::read_file;
using testing::HasSubstr;

// The bell, then the terminal sequences that switch bold on before the header and off after it.
std::string bold(const std::string& header) {
  return "\a\033[1m" + header + "\033[m\n";
}

TEST(Message, NotesAreSplitAtDoubleBackslashes) {
  // Backslashes are paired from the left: four give two line breaks, three give a break and one
  // that stays. A single one at the very end is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"", "\n"},
      {R"(a\\\\b )", "a\n\nb \n"},
      {R"(a\\)", "a\n\n"},
      {R"(a\b\)", "a\\b\n"},
      {R"(a\\\b)", "a\n\\b\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(capture([&] { msg(Level::note, c.first); }).out, c.second) << c.first;
  }
  EXPECT_EQ(capture([] { msg(0, R"(a\\b)", {.advance = false}); }).out, "a\nb");
  EXPECT_EQ(capture([] { msg(3, "a", {.skip = true}); }).err, "");
}

TEST(Message, HeadersNameTheCallChain) {
  EXPECT_EQ(capture([] { msg(1, "x"); }).err, bold(" *** WARNING *** ") + "     x\n");
  const CallScope outer("BL_TRACE");
  EXPECT_EQ(capture([] { msg(2, R"(a\\b)"); }).err,
            bold(" *** ERROR in BL_TRACE:") + "     a\n     b\n");
  const CallScope inner("GUN");
  // An unknown type becomes an error from MSG itself, and the caller's text follows without being
  // split, only its trailing blanks cut.
  EXPECT_EQ(capture([] { msg(7, R"(x\\y  )"); }).err,
            bold(" *** ERROR in MSG called by GUN called by BL_TRACE:") +
                "     Illegal type '7' in call to MSG.\nx\\\\y\n");
}

TEST(Message, LongChainsWrapAfterEightyColumns) {
  const std::string long_name(40, 'A');
  const std::string fits(19, 'B');
  // The innermost name is pushed last and comes first in the header, cut to 32 characters.
  for (const std::string& name : {std::string("C"), fits, long_name}) saft(name);
  const std::string line = " *** WARNING from " + long_name.substr(0, 32) + " called by " + fits;
  // 18 + 32 + 11 + 19 characters fill the 80 columns exactly, so only the next caller moves to a
  // second line.
  ASSERT_EQ(line.size(), 80U);
  EXPECT_EQ(capture([] { msg(1, "x"); }).err,
            "\a\033[1m" + line + "\n" + bold("     called by C:") + "     x\n");
}

TEST(Message, UnitsChooseBetweenFileAndScreen) {
  open_unit(12, "log");
  const auto terminal = capture([] {
    // A negative number means both the file on that unit and the screen. Unit 13 is not open, so
    // its text falls back to the screen.
    msg(0, "both", {.unit = -12});
    msg(0, "screen", {.unit = stderr_});
    msg(0, "closed", {.unit = 13});
    msg(1, "warned", {.unit = stdout_});
    message_units().u_werm = 12;
    msg(2, "file");
  });
  close_unit(12);
  EXPECT_EQ(terminal.out, "both\nscreen\nclosed\n");
  EXPECT_EQ(terminal.err, bold(" *** WARNING *** ") + "     warned\n");
  // In the file the header has neither bell nor bold.
  EXPECT_EQ(read_file("log"), "both\n *** ERROR *** \n     file\n");
}

void fail_again() {
  msg(Level::note, "closing down");
  // Names itself as the exit routine, which would go round for ever if a fatal message within that
  // routine started it again.
  msg(Level::fatal, "second", {.exitproc = fail_again});
}

TEST(Message, FatalRunsTheExitRoutineOnceAndKeepsTheOrderOfBothStreams) {
  const auto run = [] {
    ASSERT_NE(std::freopen("terminal", "w", stdout), nullptr);
    // Both streams now share one open file and one position in it, so the file shows the true
    // order and neither stream overwrites the other.
    dup2(STDOUT_FILENO, STDERR_FILENO);
    OutputFile file("open");
    file.write_line("buffered");
    msg(Level::note, "note");
    msg(Level::fatal, "first", {.exitproc = fail_again});
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(3), "");
  const std::string header = bold(" *** FATAL ERROR *** ");
  EXPECT_EQ(read_file("terminal"),
            "note\n" + header + "     first\nclosing down\n" + header + "     second\n");
  // Exiting does not destroy the local variables of run, yet the buffered line must reach the
  // file.
  EXPECT_EQ(read_file("open"), "buffered\n");
}

TEST(CallStack, AScopeLeavesAloneWhatWasPushedAfterAReset) {
  {
    const CallScope scope("PS_EXIT");
    // Removes the scope's own name while the scope is still alive. Its end must then not take away
    // LATER in its place.
    saft({.reset = true});
    saft();
    saft("LATER");
  }
  { const CallScope scope("GONE"); }
  EXPECT_THAT(capture([] { msg(1, ""); }).err, HasSubstr(" *** WARNING from LATER:"));
}

TEST(CallStack, UsageTableCountsAndTimesTheListedRoutinesOnce) {
  saft("BL_TRACE", {.timing = true});
  for (const char* name : {"PS_TEXT", "PS_INIT", "PS_TEXT"}) const CallScope scope(name);
  // Lets at least 2 ms pass in BL_TRACE, whose time would otherwise print as 0.000.
  for (const double start = clock_seconds(); clock_seconds() < start + 0.002;) continue;
  saft({.timing = false});
  { const CallScope untimed("PS_TEXT"); }

  // The words select routines by part of their name in either case: PS_INIT was called too, but
  // matches neither.
  const std::string table = capture([] { sf_usage("trace, text"); }).out;
  EXPECT_THAT(table, testing::MatchesRegex("\n Subroutine or function name      calls        time\n"
                                           " PS_TEXT {30}2 {7}[0-9]\\.[0-9]{3} sec\n"
                                           " BL_TRACE {29}1 {7}[0-9]\\.[0-9]{3} sec\n"
                                           " Total time: {8}[0-9]\\.[0-9]{3} sec\n"));
  EXPECT_THAT(support::lines_of(table).at(3), testing::Not(HasSubstr(" 0.000")));
  EXPECT_THAT(capture([] { sf_usage(); }).err, HasSubstr("No information about subroutine"));
  saft({.timing = true});
  EXPECT_THAT(capture([] { sf_usage("  "); }).out, testing::StartsWith(" Total time:"));
}

}  // namespace
}  // namespace tessra
