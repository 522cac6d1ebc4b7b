#pragma once

#include <unordered_map>

#include "model/model.hpp"
#include "model/trace_records.hpp"

namespace beamlay {

/// Knows which heated region of its component each segment of one trace runs through. The silent
/// pass deposits the heat; the real pass, whose segments have the same numbers, reads it.
class ThermalLenses {
 public:
  explicit ThermalLenses(Model& model) : model_(model) {}

  /// Adds the refractive power `dc` to the region of segment `ir`, which starts at `start`.
  void deposit(int ir, const RaySegment& segment, Point start, PerPlane dc);
  /// The refractive power of all heat in the region of segment `ir`; 0 when it has none.
  PerPlane dc(int ir, const RaySegment& segment) const;

 private:
  struct Place {
    int icp = 0;
    std::size_t region = 0;
  };

  Model& model_;
  std::unordered_map<int, Place> places_;  ///< By segment.
};

}  // namespace beamlay
