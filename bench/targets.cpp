/*
 * Runs the registered benchmarks and checks their figures against declared targets. The
 * constructors of Ratio, Increase and Limit append a title, a function and a bound to one shared
 * list, which must be filled before main reports. main runs the benchmarks with a Results object
 * as reporter, which condenses the repetitions to one figure per name, then passes it to each
 * target's function. A missed target turns the exit status into a failure.
 */
#include "targets.hpp"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace bench {
namespace {

/// Keeps the best time and the largest counters of each benchmark, and prints nothing.
class Results : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also yield aggregate runs, such as the mean and the standard deviation, which
      // must not pass for measured times.
      if (run.run_type == Run::RT_Iteration) record(run);
    }
  }

  double seconds(const std::string& benchmark) const { return find(seconds_, benchmark); }
  double counter(const std::string& benchmark, const std::string& name) const {
    return find(counters_, benchmark + ":" + name);
  }

 private:
  using Figures = std::map<std::string, double>;

  // NaN stands for a missing entry. fmin and fmax ignore it when a first run is recorded, and in
  // report it fails the comparison, so a misspelt benchmark name counts as a missed target.
  static double find(const Figures& figures, const std::string& key) {
    return figures.contains(key) ? figures.at(key) : NAN;
  }

  void record(const Run& run) {
    // Only the function name and the arguments form the key, so a suffix such as the fixed
    // iteration count stays out of the names that targets use.
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    const auto rate = run.counters.find("items_per_second");
    // At 2,000,000 items per second, for example, the time is 5e-7 s.
    const double time = rate != run.counters.end()
                            ? 1 / rate->second.value
                            : run.cpu_accumulated_time / static_cast<double>(run.iterations);
    seconds_[name] = std::fmin(seconds(name), time);
    for (const auto& [key, figure] : run.counters) {
      counters_[name + ":" + key] = std::fmax(counter(name, key), figure.value);
    }
  }

  Figures seconds_;
  Figures counters_;
};

struct Target {
  std::string title;
  std::function<double(const Results&)> figure;
  double most;
};

std::vector<Target>& targets() {
  // Built on the first call, so static objects in other files can register in whatever order they
  // are constructed.
  static std::vector<Target> all;
  return all;
}

double process_status_bytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  double kilobytes = NAN;
  for (std::string word; status >> word;) {
    // The key must include its colon, since words end at white space. A value of 2000 kB comes
    // back as 2,048,000 bytes.
    if (word == key) status >> kilobytes;
  }
  return 1024 * kilobytes;
}

bool report(const Results& results) {
  bool all_met = true;
  for (const Target& target : targets()) {
    const double figure = target.figure(results);
    const bool met = figure <= target.most;
    std::printf("%-68s %9.2f  at most %-5g %s\n", target.title.c_str(), figure, target.most,
                met ? "met" : "MISSED");
    all_met = all_met && met;
  }
  return all_met;
}

}  // namespace

Ratio::Ratio(std::string title, std::string benchmark, std::string reference, double most) {
  auto figure = [benchmark = std::move(benchmark),
                 reference = std::move(reference)](const Results& results) {
    return results.seconds(benchmark) / results.seconds(reference);
  };
  targets().push_back({std::move(title), figure, most});
}

Increase::Increase(std::string title, std::string benchmark, std::string reference, double most) {
  auto figure = [benchmark = std::move(benchmark),
                 reference = std::move(reference)](const Results& results) {
    // With 50 ns against 10 ns the figure is 4.
    return results.seconds(benchmark) / results.seconds(reference) - 1;
  };
  targets().push_back({std::move(title), figure, most});
}

Limit::Limit(std::string title, std::string benchmark, std::string counter, double most) {
  auto figure = [benchmark = std::move(benchmark), counter = std::move(counter)](
                    const Results& results) { return results.counter(benchmark, counter); };
  targets().push_back({std::move(title), figure, most});
}

MemoryWatch::MemoryWatch() {
  malloc_trim(0);                                 // Or memory freed earlier would hide the growth.
  std::ofstream("/proc/self/clear_refs") << "5";  // Restarts the peak.
  // The stream above is a temporary that closes with its statement, so the peak has restarted
  // before this reading.
  start_ = process_status_bytes("VmRSS:");
}

double MemoryWatch::peak() const {
  return process_status_bytes("VmHWM:");
}

}  // namespace bench

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // Repetitions in random order let a disturbance of the machine hit both sides of a ratio alike.
  std::string repeat = "--benchmark_repetitions=5";
  std::string mix = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments = {argv[0], repeat.data(), mix.data()};
  // The caller's arguments come last, so that they override the two defaults.
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  // mkdtemp overwrites the X's in place, so the string must be writable.
  std::string folder = (fs::temp_directory_path() / "beamlay-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return EXIT_FAILURE;
  fs::current_path(folder);
  bench::Results results;
  benchmark::RunSpecifiedBenchmarks(&results);
  fs::remove_all(folder);
  return bench::report(results) ? EXIT_SUCCESS : EXIT_FAILURE;
}
