// What a line of type c, d, h or + says, before defaults and placement make a surface of it.
// Lengths are in layout units and angles in radians.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/level.hpp"
#include "reader/parameters.hpp"

namespace beamlay {

/// The values that last from one line of a component to the next.
struct ComponentKeys {
  char ctyp = 'c';  ///< The type letter of its first line.
  int medium = 0;
  int icl = 0;  ///< Fill colour; negative: none.
  PerPlane f;   ///< Focal length; 0: not given.
  int pp = 0;   ///< 1, 2: the position is that of the tangential, sagittal first principal plane.

  bool is_lens() const { return f.t != 0 || f.s != 0; }
};

/// A reflectance or a transmittance.
struct Coefficient {
  std::optional<double> power;
  std::optional<double> phase;
};

/// One key r or t.
struct OrderKey {
  char letter = 'r';
  KeySuffix suffix;
  double power = 0.;
  std::optional<double> phase;  ///< Its own, or else the one given last for its letter.
};

struct SurfaceLine {
  ComponentKeys component;
  bool primary = true;
  std::string ascs;                     ///< Action string.
  std::optional<double> x, y, ag;       ///< Apex and normal, relative to the current origin.
  std::optional<double> rd;             ///< Half aperture.
  PerPlaneOf<std::optional<double>> c;  ///< Curvature.
  Coefficient r, t;                     ///< As given last.
  std::vector<OrderKey> orders;         ///< All keys r and t, in the order of the line.
  double gf = 0.;                       ///< Lines of a grating per layout unit.
  int sc = kAutomaticColor;             ///< Colour code.
  double vp = 0.;                       ///< Length by which action v carries a beam on.

  // Of a secondary surface against the primary.
  double dx = 0., dy = 0.;   ///< Its apex, along the normal and along the surface.
  std::optional<double> dm;  ///< Least thickness of the material.
  double da = kPi;           ///< Its normal.

  // Of a cavity; a negative number counts as not given.
  std::optional<double> dtu;  ///< Detuning in cycles.
  int mct = -1;               ///< Treatment level.
  int nic = -1;               ///< Test cycles.
};

/// Reads the parameters `data` of a line that belongs to `component`.
SurfaceLine read_surface_line(std::string_view data, const ComponentKeys& component, bool primary,
                              Level& level);

}  // namespace beamlay
