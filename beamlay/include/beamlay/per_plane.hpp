#pragma once

#include <array>

namespace beamlay {

/// The tangential plane is that of the layout; the sagittal plane stands upright on it.
enum class Plane { tangential, sagittal };

inline constexpr std::array<Plane, 2> kPlanes = {Plane::tangential, Plane::sagittal};

/// One `T` for each plane.
template <class T>
struct PerPlaneOf {
  T t{};  ///< Tangential.
  T s{};  ///< Sagittal.

  constexpr T& operator[](Plane plane) { return plane == Plane::tangential ? t : s; }
  constexpr const T& operator[](Plane plane) const { return plane == Plane::tangential ? t : s; }
};

/// One number for each plane.
using PerPlane = PerPlaneOf<double>;

}  // namespace beamlay
