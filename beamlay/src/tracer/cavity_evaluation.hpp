#pragma once

#include <optional>

#include "tracer/cavity_optics.hpp"
#include "tracer/cavity_report.hpp"
#include "tracer/surface_interaction.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// What the test passes have measured of a cavity.
struct RoundTrip {
  Complex aq;             ///< The factor that the amplitude gets.
  RayMatrices abcd;       ///< From just behind the start surface to the same place.
  AxisRay mismatch;       ///< The returning axis less that at the start.
  EigenrayOffset offset;  ///< Of that start. Without test cycles it counts as the eigenray.
};

/// Turns a round trip into the results in the cavity's record, and reports them.
class CavityEvaluation {
 public:
  /// `first` is the segment with which the passes start, `closing` what the start surface has made
  /// of the returning beam. All that is given must outlive the object.
  CavityEvaluation(int icav, const RoundTrip& trip, const RaySegment& first,
                   const Interaction& closing, const CavityReport& report,
                   const TraceContext& context);

  /// Round-trip phase and enhancement. For a cavity in a test pass of another this is all.
  void find_resonance(bool check_alignment);
  /// Finesse, eigenmodes, mode matching, and the misalignment of the ray `injected`.
  void find_mode(AxisRay injected, bool is_final);
  /// The segment with which the last pass starts: enhanced, and the eigenmode if that is asked for.
  RaySegment circulating_beam() const;

 private:
  bool has_light() const { return std::abs(first_.a) >= kNearlyZero; }
  bool has_loss() const { return 1 - g_ >= kNearlyZero; }
  /// Neither loss nor gain beyond rounding.
  bool is_lossless() const { return std::abs(1 - g_) < kNearlyZero; }
  bool is_badly_aligned() const;
  void find_finesse();
  void find_eigenmode(Plane p);
  void find_misalignment(AxisRay injected);
  double angle_outside(AxisRay eigenray) const;
  void find_matching(bool is_final);

  int icav_;
  CavityData& data_;
  const Surface& start_surface_;
  const RoundTrip& trip_;
  const RaySegment& first_;
  const Interaction& closing_;
  const CavityReport& report_;
  const TraceContext& context_;
  double g_ = 0.;      ///< Magnitude of the round-trip factor.
  double phase_ = 0.;  ///< Its phase after tuning, in radians.
  PerPlaneOf<std::optional<BeamPlane>> modes_;
};

/// The phase in radians that tuning adds to one round trip of `cavity`.
double tuning_phase(const CavityData& cavity);

}  // namespace beamlay
