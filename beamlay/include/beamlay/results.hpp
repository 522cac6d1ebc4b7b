// What the library has calculated about lenses and cavities. Lengths are in the layout's unit.
#pragma once

#include <array>
#include <complex>
#include <string>
#include <string_view>

#include "beamlay/per_plane.hpp"

namespace beamlay {

/// A lens that was given by its focal length.
struct Lens {
  std::string name;  ///< The first 29 characters of the name of its primary surface.
  /// Focal length in vacuum; 0 in a plane that had none to meet. When neither had, that of the
  /// given shape, or the largest double if it has no power.
  PerPlane f;
  double d = 0.;   ///< Thickness on the axis.
  double de = 0.;  ///< Thickness at the rim.
  /// Curvature of the primary [0] and the secondary [1] surface, per length unit; positive is
  /// convex.
  std::array<PerPlane, 2> m{};
  /// The first [0] and the second [1] principal plane, measured from the primary apex inwards.
  std::array<PerPlane, 2> dp{};
};

/// A cavity and its evaluation. A result that could not be evaluated is 0 unless said otherwise.
struct CavityData {
  int isf = 0;      ///< The start surface, whose action string holds c.
  int ib = 0;       ///< The initial beam that entered the cavity.
  int iseg = 0;     ///< The ray segment that arrived at the start surface; 0 before it is entered.
  double dtu = 0.;  ///< Detuning in cycles.
  double phi = 0.;  ///< Round-trip phase before tuning, in radians.
  double fsr = 0.;  ///< Free spectral range in Hz.
  double bw = 0.;   ///< Bandwidth `fsr` / `fin` in Hz.
  double fin = 0.;  ///< Finesse.
  PerPlane gp;      ///< Each plane's share of the round-trip Gouy phase, in radians from -pi to pi.
  PerPlane w0;      ///< Waist radius of the eigenmode.
  PerPlane w1;      ///< Its radius at the start surface.
  PerPlane z0;      ///< Its Rayleigh range.
  PerPlane z1;      ///< Its distance from the waist at the start surface.
  PerPlane C1;      ///< Its wavefront curvature at the start surface, per length unit.
  PerPlane mm;      ///< Mode matching of the injected beam; the product is the power coupled in.
  PerPlane dnu;     ///< Transverse mode spacing in Hz.
  /// Misalignment against the eigenray: position [0], and in the angle unit the direction inside
  /// [1] and outside [2] the cavity. The largest double when it cannot be found.
  std::array<double, 3> er{};
  /// By how much the round trip misses its start point; the largest double when it never returns.
  double dpos = 0.;
  double dang = 0.;  ///< The same for its direction, in the angle unit.
  /// Field enhancement 1 / (1 - g e^(i theta)), g the size of the round-trip amplitude, taken at
  /// the tuned phase theta: its phase `phi` plus `dtu` cycles, or with `mct` 2 and 3 the `dtu`
  /// cycles alone, the mirror phases dropped. Within 1e-12 rad of whole cycles, on resonance, theta
  /// is 0; a cavity without loss, to within rounding, gives (inf, 0) there.
  std::complex<double> enh;
  int mct = 0;  ///< Treatment: 0 none, 1 closure check, 2 also resonance, 3 also eigenmode.
  int lvl = 0;  ///< The nesting level at which the latest trace ran through it; 0 if it did not.
  int nic = 0;  ///< Number of test cycles that search the eigenray.
};

/// The number of the lens called `name`, or -1.
int bl_lens(std::string_view name);

/// The number of the cavity whose start surface is called `name`, or -1 when no trace has entered
/// such a cavity. Of several, the one entered last.
int bl_cavity(std::string_view name);

/// Lens number `k`, counted from 1, until the next read. A number without a lens is fatal.
const Lens& lenses(int k);

/// Cavity number `k`, counted from 1, until the next read or reset. A number without a cavity is
/// fatal.
const CavityData& cavities(int k);

}  // namespace beamlay
