#include "reader/rim_links.hpp"

#include <limits>
#include <list>
#include <optional>

namespace beamlay {
namespace {

/// Squared distances that differ by less than this, in squared layout units, count as equal.
constexpr double kTouching = 1e-8;
/// How many pairs of rims may be compared for each surface, which keeps the time linear.
constexpr long long kComparisonsPerSurface = 20'000;

class Linker {
 public:
  explicit Linker(std::span<const Surface> surfaces)
      : surfaces_(surfaces),
        next_(surfaces.size()),
        allowance_(kComparisonsPerSurface * std::ssize(surfaces)) {
    for (std::size_t i = 0; i < surfaces.size(); ++i) free1_.push_back(i);
    free2_ = free1_;
  }

  RimLinks run() {
    join_touching_rims();
    while (close_narrowest_gap()) {
    }
    if (allowance_ < 0) return {};
    return {gaps_, loop()};
  }

 private:
  using Rims = std::list<std::size_t>;

  double squared_width(Gap gap) {
    --allowance_;
    const Point p = surfaces_[gap.a].edge[2];
    const Point q = surfaces_[gap.b].edge[1];
    return squared(p.x - q.x) + squared(p.y - q.y);
  }

  void join_touching_rims() {
    for (auto a = free2_.begin(); a != free2_.end() && allowance_ >= 0;) {
      const auto b = std::ranges::find_if(free1_, [&](std::size_t b) {
        return b != *a && squared_width({*a, b}) < kTouching;
      });
      if (b == free1_.end()) {
        ++a;
        continue;
      }
      next_[*b] = *a;
      free1_.erase(b);
      a = free2_.erase(a);
    }
  }

  /// Of equally narrow gaps it takes the first. False when there is none.
  bool close_narrowest_gap() {
    std::optional<Gap> narrowest;
    double least = std::numeric_limits<double>::infinity();
    for (const std::size_t a : free2_) {
      if (allowance_ < 0) return false;
      for (const std::size_t b : free1_) {
        if (a == b) continue;
        if (const double width = squared_width({a, b}); width + kTouching < least) {
          narrowest = {a, b};
          least = width;
        }
      }
    }
    if (!narrowest) return false;
    next_[narrowest->b] = next_.size();
    next_.emplace_back(narrowest->a);
    free2_.remove(narrowest->a);
    free1_.remove(narrowest->b);
    gaps_.push_back(*narrowest);
    return true;
  }

  std::vector<std::size_t> loop() const {
    std::vector<std::size_t> visited = {0};
    while (next_[visited.back()].value_or(0) != 0) visited.push_back(*next_[visited.back()]);
    const bool closed = next_[visited.back()] && visited.size() == next_.size();
    return closed ? visited : std::vector<std::size_t>();
  }

  std::span<const Surface> surfaces_;
  /// For each surface and gap, the one whose edge point 2 meets its edge point 1.
  std::vector<std::optional<std::size_t>> next_;
  Rims free1_;  ///< The surfaces whose edge point 1 is free, in rising order.
  Rims free2_;  ///< The same for edge point 2.
  std::vector<Gap> gaps_;
  long long allowance_;  ///< Comparisons left.
};

}  // namespace

RimLinks link_rims(std::span<const Surface> surfaces) {
  return Linker(surfaces).run();
}

}  // namespace beamlay
