#pragma once

#include <cstddef>

#include "tracer/beam_path.hpp"

namespace beamlay {

/// Makes every trace end within seconds and within a few hundred megabytes.
class TraceLimits {
 public:
  static constexpr int kMostSegments = 1'000'000;

  /// Counts an action or a mark that is read.
  void count_step() { ++steps_; }
  /// Counts a copy of `path` that is kept for a branch or a waiting beam.
  void count_copy(const BeamPath& path) { steps_ += path.bytes() / kBytesPerStep; }
  /// The trace holds `count` segments now.
  void count_segments(int count) { segments_ = count; }

  bool exceeded() const { return steps_ > kMostSteps || segments_ >= kMostSegments; }

 private:
  static constexpr std::size_t kMostSteps = 10'000'000;
  static constexpr std::size_t kBytesPerStep = 16;

  std::size_t steps_ = 0;
  int segments_ = 0;
};

}  // namespace beamlay
