#pragma once

// Ghostscript as the judge of our documents. Where it is missing or reports an error, each of these
// fails the test. Positions are in millimetres from the lower left corner of the sheet as
// Ghostscript shows it.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// The document runs without any message and leaves the operand stack empty.
testing::AssertionResult runs_cleanly(const std::string& file);

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;

  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

/// The box around the ink of each page; their number is the page count.
std::vector<Box> ink_boxes(const std::string& file);

/// The text that the document shows, roughly laid out as on its pages.
std::string shown_text(const std::string& file);

/// What one drawing shows in its own graphic state, such as a label: its strings one after the
/// other, and the box around their glyph outlines.
struct ShownText {
  std::string text;
  Box box;
};

/// The texts of each page, in the order shown. The strings of a text are those that the outermost
/// graphic state holds in which any string is shown.
std::vector<std::vector<ShownText>> shown_texts(const std::string& file);

struct PagePoint {
  double x = 0, y = 0;
};

/// What each `stroke` of the document strokes, in the order of the strokes: its subpaths as points
/// in millimetres. Each curve is sampled at 16 steps or a multiple, each line at 8 or a multiple,
/// so that the samples lie 0.05 mm apart at most (up to 10 m) and the middle of a line is among
/// them. Ghostscript builds the paths at `dpi`.
std::vector<std::vector<std::vector<PagePoint>>> stroked_paths(const std::string& file,
                                                               int dpi = 4000);

/// The same for each page, which may stroke nothing.
std::vector<std::vector<std::vector<std::vector<PagePoint>>>> stroked_paths_by_page(
    const std::string& file, int dpi = 4000);

struct Rgb {
  std::uint8_t r = 255, g = 255, b = 255;

  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& stream, const Rgb& color);

/// One page rendered without smoothing.
class Picture {
 public:
  explicit Picture(const std::string& file, int pixels_per_mm = 5, int page = 1);

  /// White outside the sheet.
  Rgb at(double x, double y) const;
  bool inked(double x, double y) const { return at(x, y) != Rgb{}; }

  /// The box around the ink within `region`, or around the ink of `color` alone; all zero when
  /// there is none.
  Box ink_within(const Box& region, std::optional<Rgb> color = {}) const;

 private:
  int pixels_per_mm_;
  int columns_ = 0;
  int rows_ = 0;
  std::string pixels_;  ///< Three bytes each, the top row first.
};

}  // namespace support
