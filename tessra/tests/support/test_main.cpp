// The libraries hold process-wide state, so each test gets a process and a folder of its own.

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Ties a folder to the life of the single test: made and entered before the body runs, removed
// after success and kept after failure for inspection.
class Isolation : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest& tests) override {
    // The count is taken after filtering, so a filter that matches one test passes.
    if (tests.test_to_run_count() > 1) {
      std::fputs("One test to a process: use ctest, or name a test with --gtest_filter.\n", stderr);
      std::exit(EXIT_FAILURE);
    }
  }

  void OnTestStart(const testing::TestInfo&) override {
    folder_ = (fs::temp_directory_path() / "beamlay-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `folder_` then holds the real path.
    ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    fs::current_path(folder_);
    setenv("HOME", folder_.c_str(), 1);
    // Values inherited from the user's session would otherwise change results, such as the empty
    // `KATINI` expected by the environment test.
    for (const char* name : {"USERNAME", "KATINI", "OSTYPE"}) unsetenv(name);
  }

  void OnTestEnd(const testing::TestInfo& test) override {
    if (test.result()->Failed()) {
      std::printf("The files of this test are kept in %s\n", folder_.c_str());
    } else {
      fs::remove_all(folder_);
    }
  }

  std::string folder_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // The listener list takes ownership of the object and deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
  return RUN_ALL_TESTS();
}
