// The thick-lens equation in one plane. Both curvatures are positive on a biconvex lens.
#pragma once

#include <array>
#include <optional>

#include "reader/surface_geometry.hpp"

namespace beamlay {

/// Of the primary [0] and the secondary [1] surface.
using Curvatures = std::array<double, 2>;

/// 1/f = (n - 1) (c1 + c2 - (n - 1) c1 c2 d / n), for the index `n` and the thickness `d`.
inline double lens_power(Curvatures c, double n, double d) {
  return (n - 1) * (c[0] + c[1] - (n - 1) * c[0] * c[1] * d / n);
}

struct LensProblem {
  double f = 0.;                               ///< The wanted focal length.
  double n = 0.;                               ///< Refractive index, above 1.
  std::array<double, 2> rd{};                  ///< Half apertures.
  std::array<std::optional<double>, 2> given;  ///< At most one curvature; without, they are equal.
};

/// The curvatures that give the focal length; none when there are none. Since the thickness may
/// depend on them, the sagittas of `offset` follow those that are calculated.
std::optional<Curvatures> solve_lens_equation(const LensProblem& problem, Offset& offset);

}  // namespace beamlay
