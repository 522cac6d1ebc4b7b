// Paper formats, and how the page lies on the sheet.
#pragma once

#include <array>
#include <string_view>

#include "document/messages.hpp"
#include "document/settings.hpp"
#include "quillo/colors.hpp"

namespace quillo {

/// The corners x1, y1, x2, y2 of a rectangle.
using Corners = std::array<double, 4>;

/// The page. It is kept from one document to the next.
struct Paper {
  std::array<double, 2> p_size{297.3, 210.2};  ///< Width and height in mm.
  int nrot = 1;                                ///< Quarter turns of the page on the sheet, 0 to 3.
  Corners bb{};                                ///< Bounding box in length units; zeros: the page.
  int p_bkgd = -1;                             ///< Colour index of the background; negative: none.
  Rgb bg_color{1., 1., 1.};                    ///< What colour 0 becomes at every page start.

  bool is_landscape() const { return nrot % 2 != 0; }
  /// The bounding box, or else the whole page, in mm.
  Corners box(const Units& units) const;
  /// The same on the upright sheet.
  Corners box_on_sheet(const Units& units) const;
  /// Where the origin of the turned page lies on the sheet, in mm.
  std::array<double, 2> origin_on_sheet() const;
};

/// Sets the size, the orientation and the default frames by a key such as "A4_L".
void choose_paper_format(std::string_view key, Paper& paper, Settings& settings,
                         const Messages& messages);

/// Sets a custom size in mm, turned by `rot90` quarter turns.
void choose_paper_size(std::array<double, 2> psize, int rot90, Paper& paper, Settings& settings);

/// Reports a size or a bounding box that no document can have, and puts the default in its place.
void repair_paper(Paper& paper, const Units& units, const Messages& messages);

}  // namespace quillo
