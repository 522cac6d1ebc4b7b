// Marked-up text on the page. The markup is described in docs/text-markup.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo {

/// Where and how `ps_text` puts a text. Lengths are in the document's length unit (millimetres by
/// default), angles in radians. Of `xu`, `xl`, `xc`, `xr` the first given one counts, and likewise
/// for y. A coordinate that is not given is taken from where the frame's last text ended.
struct TextOptions {
  std::optional<double> xu{};  ///< x of the anchor in the frame's user coordinates.
  std::optional<double> yu{};  ///< y of the anchor in the frame's user coordinates.
  std::optional<double> xl{};  ///< x as a length from the frame's left edge.
  std::optional<double> xc{};  ///< x as a length from the frame's centre.
  std::optional<double> xr{};  ///< x as a length from the frame's right edge.
  double dx = 0.;              ///< Extra shift in x, a length.
  std::optional<double> yb{};  ///< y as a length from the frame's bottom edge.
  std::optional<double> yc{};  ///< y as a length from the frame's centre.
  std::optional<double> yt{};  ///< y as a length from the frame's top edge.
  double dy = 0.;              ///< Extra shift in y, a length.
  /// Alignment: "c" centred, "r" right, "t" tangential label (turned by `ang` and centred on the
  /// anchor, reaching upwards when turned, or downwards for a negative `yu`). Default: left.
  std::string_view al{};
  /// Name under which the text's end point is stored, or with a leading "<" its start point
  /// (15 characters count). Default: the end point becomes the frame's current point.
  std::string_view ep{};
  std::string_view rp{};                 ///< Stored point to use as the origin. Default: the frame.
  std::optional<int> fi{};               ///< Font index, 1 to 35. Default: the current font.
  std::optional<std::string_view> fn{};  ///< Font short name; takes the place of `fi`.
  std::optional<double> fs{};            ///< Font size, a length. Default: the current size.
  double ang = 0.;                       ///< Rotation, counter-clockwise.
  double shear = 0.;                     ///< Shear angle.
  double sx = 1.;                        ///< Scale factor in x.
  std::optional<double> sy{};            ///< Scale factor in y. Default: `sx`.
  std::optional<int> ci{};               ///< Colour index. Default: the current colour.
  std::optional<double> lw{};            ///< Line width; when given, the glyphs are outlined.
  std::optional<int> lp{};               ///< Dash pattern; when given, the glyphs are outlined.
  /// An odd value clips to the frame (any positive value for a tangential label); from 2 on the
  /// glyph outlines become the clip path instead of being shown.
  int clip = 0;
  std::optional<int> fill{};  ///< Colour index that fills the glyph outlines. Default: none.
  /// Margin of a box behind the text, in font sizes: rounded corners above 0, else square ones.
  /// Default: no box.
  std::optional<double> bm{};
  int bfc = 0;                  ///< Colour index that fills the box.
  std::optional<double> blw{};  ///< Line width of the box's border. Default: no border.
  int bbc = 1;                  ///< Colour index of the box's border.
};

/// Typesets the marked-up `text` in frame `nf` (0 is the page) and stores the point where it ends.
/// A blank text only stores the anchor. Does nothing for a negative `nf` or an invalid frame; a
/// frame that has not been set up and an unreadable number in the markup are fatal.
void ps_text(int nf, std::string_view text = {}, const TextOptions& options = {});

/// The markup that shows `text` character for character, whatever it holds. The result may follow
/// any other markup: `"File \\bf" + literal_markup("run_{2}.bld")`.
std::string literal_markup(std::string_view text);

}  // namespace quillo
