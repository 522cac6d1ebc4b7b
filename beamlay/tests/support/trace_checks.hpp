// For tests that compare traces with textbook optics: complex beam parameter and ray matrices.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "support/reader_checks.hpp"

namespace support {

inline constexpr double pi = std::numbers::pi;
inline constexpr double degree = pi / 180;
inline constexpr double wavelength = 1.064e-3;  ///< In millimetres.

/// A ray matrix on (offset, index times angle). In a product the later element stands on the left.
struct Abcd {
  double a = 1., b = 0., c = 0., d = 1.;

  Abcd operator*(const Abcd& m) const {
    return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d};
  }
  /// Acts on the reduced beam parameter (z + i z0) / n.
  std::complex<double> operator*(std::complex<double> q) const { return (a * q + b) / (c * q + d); }

  /// The beam parameter that this round trip reproduces.
  std::complex<double> eigenmode() const {
    return {(a - d) / (2 * c), std::sqrt(4 - (a + d) * (a + d)) / (2 * std::abs(c))};
  }
};

inline Abcd space(double length, double n = 1.) {
  return {.b = length / n};
}
inline Abcd thin_lens(double power) {
  return {.c = -power};
}
/// The reduced beam parameter in a waist of radius `w0`.
inline std::complex<double> waist(double w0) {
  return {0., pi * w0 * w0 / wavelength};
}
inline double radius_of(std::complex<double> q) {
  return std::sqrt(-wavelength / (pi * std::imag(1. / q)));
}

/// Equal within a fraction of `expected`.
inline testing::Matcher<double> IsCloseTo(double expected, double fraction = 1e-9) {
  return testing::DoubleNear(expected, fraction * std::abs(expected));
}

class TracerTest : public ReaderTest {
 protected:
  static const beamlay::TraceRecords& records() { return beamlay::state().trace; }

  /// Replaces the layout and traces it. Returns the warnings and errors of the trace.
  static std::string trace_complaints(std::string_view layout,
                                      const beamlay::BlTraceOptions& options = {}) {
    read(layout);
    return capture([&] { beamlay::bl_trace(options); }).err;
  }
  /// The same for a layout that must cause none.
  static void trace(std::string_view layout, const beamlay::BlTraceOptions& options = {}) {
    EXPECT_EQ(trace_complaints(layout, options), "") << layout;
  }

  /// The segments of all traces that end on the surface with `label`.
  static std::vector<beamlay::RaySegment> hits_on(std::string_view label) {
    std::vector<beamlay::RaySegment> hits;
    for (int ir = 0; ir <= records().irn; ++ir) {
      if (sf(records().rs(ir).s2).label == label) hits.push_back(records().rs(ir));
    }
    return hits;
  }
  /// The only such segment.
  static beamlay::RaySegment hit_on(std::string_view label) {
    const std::vector<beamlay::RaySegment> hits = hits_on(label);
    EXPECT_EQ(hits.size(), 1u) << label;
    return hits.empty() ? beamlay::RaySegment{} : hits[0];
  }

  /// `segment`, which runs in the index `n`, ends with the reduced beam parameters `qt` and `qs`.
  static void expect_beam(const beamlay::RaySegment& segment, std::complex<double> qt,
                          std::complex<double> qs, double n = 1.) {
    for (const beamlay::Plane p : beamlay::kPlanes) {
      const bool tangential = p == beamlay::Plane::tangential;
      SCOPED_TRACE(tangential ? "tangential" : "sagittal");
      const std::complex<double> q = tangential ? qt : qs;
      EXPECT_THAT(segment.z0[p], IsCloseTo(n * q.imag()));
      EXPECT_NEAR(segment.z2[p], n * q.real(), 1e-9 * std::abs(q));
      EXPECT_THAT(segment.w2[p], IsCloseTo(radius_of(q)));
      EXPECT_NEAR(segment.C2[p], -std::real(1. / q) / n, 1e-9 / std::abs(q));
    }
  }
};

}  // namespace support
