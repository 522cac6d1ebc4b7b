#pragma once

#include <string>
#include <string_view>

#include "model/messages.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "model/trace_records.hpp"

namespace beamlay {

/// What all parts of the tracer work on.
struct TraceContext {
  Model& model;
  TraceRecords& records;
  const Settings& settings;
  const Messages& messages;

  bool prints_notes() const { return messages.passes(tessra::Level::note); }

  /// The refractive index along `segment`.
  double rix(const RaySegment& segment) const { return model.medium_in(segment.cp).rix; }
  /// Half the wave number along `segment`.
  double knh(const RaySegment& segment) const { return settings.kh() * rix(segment); }

  /// How messages name a surface: `surface 3 ("# M1")`.
  std::string surface_title(int isf) const {
    return "surface " + i2c(isf) + " (\"" + model.sf(isf).label + "\")";
  }

  /// The error that ends a path which cannot go on from surface `isf`.
  void report_stop(std::string_view reason, int isf) const {
    messages.error(std::string(reason) + " at " + surface_title(isf) + "!  Beam stopped.");
  }
};

}  // namespace beamlay
