#pragma once

#include <optional>
#include <string>

#include "tracer/cavity_optics.hpp"
#include "tracer/segment_tables.hpp"
#include "tracer/trace_context.hpp"

namespace beamlay {

/// The notes on an evaluated cavity. Values come from its record. Only missing_mode() is printed
/// while the reports on cavities are switched off.
class CavityReport {
 public:
  CavityReport(int icav, const SegmentTables& tables, const TraceContext& context);

  /// `phase` is that of the tuned round trip; `fin` the finesse, if it has one.
  void resonance(double phase, std::optional<double> fin, bool has_light) const;
  void mode(Plane p) const;
  void missing_mode(Plane p, const RayMatrix& round_trip) const;
  void mismatch() const;
  void degeneracy(const EigenrayOffset& offset) const;
  void misalignment() const;
  void mode_matching() const;
  /// The power reflectance and transmittance with which the start surface would reflect nothing.
  void impedance_matching(double r, double t) const;
  void final_cycle() const;
  void repetition(int ntc) const;
  void gouy_phase() const;

 private:
  std::string number(double x) const;

  int icav_;
  const CavityData& data_;
  const SegmentTables& tables_;
  const Settings& settings_;
  const Messages& messages_;
  bool on_;
};

/// The line that opens a pass. `which` is "First", "Second auxiliary" or the like.
std::string test_cycle_banner(const std::string& which, int icav);

}  // namespace beamlay
