#include "drawing/beam_piece.hpp"

namespace beamlay {
namespace {

/// In radians, and in Rayleigh ranges: differences that no drawing can show.
constexpr double kInvisible = 1e-6;

BeamEnd end_of(const RaySegment& segment) {
  return {.isf = segment.s2, .point = segment.end(), .hit = {.u = segment.sag, .v = segment.rd}};
}

}  // namespace

BeamPiece beam_piece(int k, const TraceRecords& records, const Model& model,
                     const Settings& settings) {
  const RaySegment& segment = records.rs(k);
  BeamPlane beam = {.w0 = segment.w0.t,
                    .z0 = segment.z0.t,
                    .z = segment.z1.t,
                    .w = segment.w1.t,
                    .C = segment.C1.t};
  // A thermal lens at the end of the segment has put its own waist into the record.
  if (settings.tlt_ >= 2) {
    beam = beam_with(beam.w, beam.C, settings.kh() * model.medium_in(segment.cp).rix);
  }
  return {.number = k,
          .start = end_of(records.rs(segment.par)),
          .end = end_of(segment),
          .ang = segment.ang,
          .power = segment.power(),
          .beam = beam,
          .z1s = segment.z1.s};
}

bool continues(const BeamPiece& next, const BeamPiece& piece) {
  const double tolerance = kInvisible * piece.beam.z0;
  return std::abs(wrapped(next.ang - piece.ang)) < kInvisible &&
         std::abs(next.beam.z0 - piece.beam.z0) < tolerance &&
         std::abs(next.beam.z - (piece.beam.z + piece.length())) < tolerance;
}

}  // namespace beamlay
