#pragma once

// A benchmark file registers its benchmarks as usual and declares what they must achieve:
//
//   const bench::Ratio ratio("Reading 100,000 / 10,000", "read/100000", "read/10000", 15);
//   const bench::Limit memory("Reading, bytes a surface", "read/100000", "bytes", 2048);
//
// `main` lies in targets.cpp. It runs the benchmarks several times in a temporary folder, then
// prints each figure beside its target.

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

/// The time of one benchmark over that of another is at most `most`. Each time is the best of the
/// repetitions, per item where the benchmark calls SetItemsProcessed and per iteration otherwise.
struct Ratio {
  Ratio(std::string title, std::string benchmark, std::string reference, double most);
};

/// What one benchmark takes beyond another, in units of that other, is at most `most`: the time
/// that a row of a table adds to a trace, for instance.
struct Increase {
  Increase(std::string title, std::string benchmark, std::string reference, double most);
};

/// A counter of a benchmark, at its largest over the repetitions, is at most `most`.
struct Limit {
  Limit(std::string title, std::string benchmark, std::string counter, double most);
};

/// Measures resident memory, in bytes, from its construction on.
class MemoryWatch {
 public:
  MemoryWatch();

  /// The most that the whole process has held since then.
  double peak() const;
  /// The same, less what it held at the start.
  double peak_growth() const { return peak() - start_; }

 private:
  double start_;
};

}  // namespace bench
