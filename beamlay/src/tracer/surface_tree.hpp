#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/model.hpp"

namespace beamlay {

/// A half line of the layout plane.
struct Ray {
  Point start;
  double cos_ang = 1.;  ///< Cosine of its direction.
  double sin_ang = 0.;  ///< Sine of its direction.
};

/// A tree of boxes around the real surfaces, which spares a ray the surfaces far off its way.
class SurfaceTree {
 public:
  /// Each box stands off its surfaces by at least `margin`.
  SurfaceTree(const Model& model, double margin);

  /// Calls `test(isf)` for every surface that `ray` may meet between the distances `from` and
  /// `reach`, roughly the nearest first. `test` may lower `reach` as it finds hits.
  template <class Test>
  void search(const Ray& ray, double from, const double& reach, Test test) const {
    if (!nodes_.empty()) descend(0, Probe(ray, from), reach, test);
  }

 private:
  struct Leaf {
    Window box;
    Point apex;
    int isf = 0;
  };
  struct Node {
    Window box;
    int isf = 0;     ///< The surface of a leaf; else 0.
    int second = 0;  ///< The second child. The first follows its parent.
  };

  /// A ray prepared for box tests.
  class Probe {
   public:
    Probe(const Ray& ray, double from)
        : start_(ray.start),
          per_x_(inverse(ray.cos_ang)),
          per_y_(inverse(ray.sin_ang)),
          from_(from) {}

    /// The distance at which the ray enters `box`; infinite when it misses it.
    double entry(const Window& box) const {
      const double x1 = (box.x1 - start_.x) * per_x_;
      const double x2 = (box.x2 - start_.x) * per_x_;
      const double y1 = (box.y1 - start_.y) * per_y_;
      const double y2 = (box.y2 - start_.y) * per_y_;
      const double in = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), from_);
      const double out = std::min(std::max(x1, x2), std::max(y1, y2));
      return in <= out ? in : std::numeric_limits<double>::infinity();
    }

   private:
    /// Finite even for 0, so that no product is 0 times infinity.
    static double inverse(double x) { return std::clamp(1 / x, -kLargest, kLargest); }

    Point start_;
    double per_x_;  ///< Length along the ray per length in x.
    double per_y_;  ///< The same in y.
    double from_;
  };

  /// Adds the subtree for `leaves` and returns its root.
  int build(std::span<const Leaf*> leaves);

  template <class Test>
  void descend(int node, const Probe& probe, const double& reach, Test& test) const {
    if (nodes_[node].isf != 0) return test(nodes_[node].isf);
    int near = node + 1;
    int far = nodes_[node].second;
    double near_entry = probe.entry(nodes_[near].box);
    double far_entry = probe.entry(nodes_[far].box);
    if (far_entry < near_entry) {
      std::swap(near, far);
      std::swap(near_entry, far_entry);
    }
    if (near_entry <= reach) descend(near, probe, reach, test);
    if (far_entry <= reach) descend(far, probe, reach, test);
  }

  std::vector<Node> nodes_;
};

}  // namespace beamlay
