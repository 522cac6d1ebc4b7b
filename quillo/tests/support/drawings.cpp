/*
 * Runs a drawing callback between two marks in a one-page document and hands back either the
 * PostScript between the marks or what Ghostscript makes of the page. ink_of and picture_of go
 * through drawn_by for the file alone and drop its text. Each call writes the same file again, so
 * the file on disk belongs to the latest drawing.
 */
#include "support/drawings.hpp"

#include <algorithm>

#include "quillo/document.hpp"
#include "quillo/output.hpp"
#include "support/files_and_terminal.hpp"
#include "tessra/text.hpp"

namespace support {

std::string drawn_by(const std::function<void()>& draw) {
  const std::string mark = "%drawing";
  quillo::ps_init({.pform = "A4", .fileout = "drawing", .pid = ""});
  quillo::ps_out({mark}, {.eor = true});
  draw();
  quillo::ps_out({mark}, {.eor = true});
  quillo::ps_exit();

  std::string document = read_file(drawing_file);
  std::ranges::replace(document, '\n', ' ');
  // The extra 1 skips the blank that replaced the line end after the first mark.
  const std::size_t begin = document.find(mark) + mark.size() + 1;
  return std::string(tessra::trim_right(document.substr(begin, document.rfind(mark) - begin)));
}

Box ink_of(const std::function<void()>& draw) {
  drawn_by(draw);
  EXPECT_TRUE(runs_cleanly(drawing_file));
  return ink_boxes(drawing_file).at(0);
}

Picture picture_of(const std::function<void()>& draw) {
  drawn_by(draw);
  EXPECT_TRUE(runs_cleanly(drawing_file));
  return Picture(drawing_file);
}

testing::Matcher<Box> is_box(const Box& expected, double tolerance) {
  const auto side = [&](const char* name, double Box::*member) {
    return testing::Field(name, member, testing::DoubleNear(expected.*member, tolerance));
  };
  return testing::AllOf(side("left", &Box::left), side("bottom", &Box::bottom),
                        side("right", &Box::right), side("top", &Box::top));
}

}  // namespace support
