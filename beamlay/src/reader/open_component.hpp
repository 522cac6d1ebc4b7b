#pragma once

#include <string_view>

#include "reader/data_line.hpp"
#include "reader/level.hpp"
#include "reader/surface_geometry.hpp"
#include "reader/surface_line.hpp"

namespace beamlay {

/// The component whose lines are being read. Its surfaces are the last ones of the model.
class OpenComponent {
 public:
  /// Adds the component and the primary surface of a line of type c, d or h, named by `label`.
  OpenComponent(const DataLine& line, std::string_view label, Level& level);

  /// Adds the surface of a line of type +.
  void add_secondary(const DataLine& line);
  /// Warns when a component of type d still lacks its second surface.
  void warn_if_one_sided() const;
  /// Completes the component and draws its outline, into frame `frm` or for 0 into all. Returns the
  /// number of points that the outlines hold.
  int finish(int frm) const;

 private:
  int nsc() const { return level_.model.ns() - isf1_ + 1; }  ///< Its surfaces so far.
  Surface& primary() const { return level_.model.sf(isf1_); }

  Surface unplaced_surface(const SurfaceLine& line, std::string_view label);
  void place_primary(Surface& surface);
  void place_secondary(Surface& surface, const SurfaceLine& line);
  Offset offset_of(const Surface& surface, const SurfaceLine& line) const;
  void limit_apertures(Surface& surface, double d) const;
  void add_to_model(Surface surface, const SurfaceLine& line);

  Level& level_;
  Locator loc1_;  ///< Its first line.
  int isf1_;      ///< Its primary surface.
  SurfaceLine first_line_;
  ComponentKeys keys_;         ///< As its latest line has left them.
  bool flag_unnamed_ = false;  ///< Its unnamed surfaces get rows in the write table.
};

}  // namespace beamlay
