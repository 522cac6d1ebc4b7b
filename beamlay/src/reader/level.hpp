// What the lines of component data work on.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/bound_variables.hpp"
#include "model/messages.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "reader/locator.hpp"
#include "reader/origin.hpp"

namespace beamlay {

/// What included data take over from their include line. The defaults are those of the outermost.
struct Inclusion {
  int loir = 0;                ///< How many include lines led here.
  Placement origin;            ///< Origin lines move it.
  double lmag = 1.;            ///< Magnification of lengths.
  std::string prefix;          ///< Goes before the names of bound variables.
  std::string_view overrides;  ///< Values for the names of parameter lines.
  std::string_view label;      ///< For the first component; empty when there is none, or no more.
  int moff = 0;                ///< Is added to medium numbers: the highest one defined before.
  int default_medium = 1;      ///< The includer's, until the data define their own medium 1.
};

/// The values that hold for one file or array, from its first line on.
struct Level : Inclusion {
  Model& model;
  Settings& settings;
  BoundVariables& bound;
  Locator where;  ///< The line being read.

  Units units = settings.units;  ///< Those in which the data are written.
  double gf = 0.;                ///< The latest line density of a grating, per layout unit.
  std::array<double, 3> rgb = settings.style.rgb_d;  ///< The latest colour given by its parts.
  int icx = settings.style.icc_.value_or(-1);        ///< Fill colour of components; negative: none.
  int isc = kAutomaticColor;                         ///< Colour code of new surfaces.
  char cacs = settings.defaults.cosa;                ///< Action letter of completion surfaces.

  /// Layout units per length unit of the data.
  double length_unit() const { return units.unit_ / settings.units.unit_; }
  /// The same with the magnification.
  double flen() const { return lmag * length_unit(); }
  /// Radians per angle unit of the data.
  double fang() const { return units.c2r; }
  const Messages& messages() const { return where.messages(); }
};

}  // namespace beamlay
