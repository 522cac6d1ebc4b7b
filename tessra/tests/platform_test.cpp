/*
 * Tests how the library deals with the operating system: starting programs, searching PATH,
 * reading variables and arguments, and stamping the time. The tests change PATH, TZ and other
 * variables and leave files behind without tidying up, so they rely on the fresh process and
 * folder set up by the test main.
 */
#include <cstdlib>
#include <filesystem>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using support::read_file;
using testing::FieldsAre;

TEST(Programs, ArgumentsReachTheProgramUntouched) {
  // `data` is still open while cat reads it, so the text must have left any buffer before the
  // child reads the file.
  OutputFile data("data");
  data.write("buffered");
  EXPECT_TRUE(run_program({"cat", "data"}, {.output = "out"}).succeeded());
  EXPECT_EQ(read_file("out"), "buffered");
  EXPECT_TRUE(run_program({"printf", "[%s]", "a b", "$HOME; *"}, {.output = "out"}).succeeded());
  EXPECT_EQ(read_file("out"), "[a b][$HOME; *]");
}

TEST(Programs, OutcomesAreToldApart) {
  // A shell itself reports 127 for an unknown command, so a real exit with 127 must stay distinct
  // from `not_started`.
  EXPECT_THAT(run_program({"sh", "-c", "exit 127"}), FieldsAre(RunOutcome::exited, 127));
  EXPECT_THAT(run_program({"sh", "-c", "kill -9 $$"}), FieldsAre(RunOutcome::signalled, 9));
  EXPECT_EQ(run_program({"./missing"}).outcome, RunOutcome::not_started);
}

TEST(Programs, LookUpSkipsWhatCannotBeRun) {
  // `a/tool` is a folder and `b/tool` has no execute permission, so the search must pass both and
  // go on to `c`.
  for (const char* folder : {"a/tool", "b", "c"}) std::filesystem::create_directories(folder);
  for (const char* file : {"b/tool", "c/tool"}) support::write_file(file, "");
  std::filesystem::permissions("c/tool", std::filesystem::perms::owner_all);
  setenv("PATH", "a:b:c", 1);
  EXPECT_EQ(find_program("tool"), "c/tool");
  EXPECT_EQ(find_program("other"), std::nullopt);
}

TEST(Programs, MemoryLabelNeverReachesAShell) {
  // The quote would close a quoted shell word, after which either `touch` would create `hit`.
  const std::string label = "\";touch hit;$(touch hit) ";
  EXPECT_EQ(support::count_of(support::capture([&] { mem_usage(label); }).out, label), 2);
  EXPECT_FALSE(file_exists("hit"));
}

TEST(Environment, ValuesAreWholeOrTheDefault) {
  const std::string path(500, 'p');
  setenv("LONG", path.c_str(), 1);
  setenv("BLANK", "  ", 1);
  // Blanks after the name are ignored, and a value of blanks alone counts as unset.
  EXPECT_EQ(env("LONG  ", "x"), path);
  EXPECT_EQ(env("BLANK", "x"), "x");
  EXPECT_EQ(env("KATINI"), "");
  EXPECT_THAT(arg(0), testing::EndsWith("/tessra_tests"));
  EXPECT_EQ(program_name(), "tessra_tests");
  // InitGoogleMock removes its own flags from main's argv, yet `arg(1)` must still show one; the
  // run therefore needs a --gtest option first.
  EXPECT_THAT(arg(1), testing::StartsWith("--gtest"));
  EXPECT_EQ(arg(99, "x"), "x");
  EXPECT_EQ(arg(-1), "");
}

TEST(DateStamp, IsKeptUntilRenewed) {
  EXPECT_EQ(dtz(false), "");
  // POSIX counts TZ offsets westward, so `CET-1` gives +0100 and `NST3:30` gives -0330.
  setenv("TZ", "CET-1", 1);
  const std::string stamp = dtz();
  EXPECT_THAT(stamp, testing::MatchesRegex(
                         "[0-3][0-9] [A-Z][a-z]{2} [0-9]{4}  ([0-9]{2}:){2}[0-9]{2}  \\+0100"));
  setenv("TZ", "NST3:30", 1);
  EXPECT_EQ(dtz(), stamp);
  EXPECT_THAT(dtz(true), testing::EndsWith("  -0330"));
}

}  // namespace
}  // namespace tessra
