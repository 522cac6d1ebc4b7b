#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/model.hpp"

namespace beamlay {

struct SectionOptions {
  std::optional<int> ci{};    ///< Line colour. Default: the current one.
  std::optional<int> fill{};  ///< Colour that fills the path when it ends.
  std::string_view pm{};      ///< Path mode: "b" begins, "c" continues, "e" ends a composite path.
  /// The two ends of the part to draw. Default: edge points 1 and 2.
  std::optional<std::array<SurfacePoint, 2>> ends{};
  std::optional<double> lw{};  ///< Line width in page mm. Default: the current one.
};

/// Draws the section of `surface` into frame `ifrm`, from its second end to its first, so that the
/// sections of an outline join head to tail. Returns the number of points that the drawing holds,
/// two for a line or an arc.
int plosic(const Model& model, int ifrm, const Surface& surface,
           const SectionOptions& options = {});

}  // namespace beamlay
