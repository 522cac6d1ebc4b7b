#include "support/ghostscript.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "support/files_and_terminal.hpp"

namespace support {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPoint = kMmPerInch / 72;

CommandResult ghostscript(const std::string& options, const std::string& file,
                          const std::string& afterwards = "") {
  return run_command("gs -q -dSAFER -dBATCH -dNOPAUSE " + options + " -f '" + file + "' " +
                     afterwards);
}

std::string checked_output(const std::string& options, const std::string& file) {
  const CommandResult result = ghostscript(options, file);
  EXPECT_TRUE(result.succeeded) << "Ghostscript on " << file << ":\n" << result.output;
  return result.output;
}

}  // namespace

testing::AssertionResult runs_cleanly(const std::string& file) {
  // With its EPS handling on, Ghostscript would clear the operand stack itself.
  const CommandResult result =
      ghostscript("-dNOEPS -sDEVICE=nullpage", file, "-c '(operands: ) print count = pstack'");
  if (result.succeeded && result.output == "operands: 0\n") return testing::AssertionSuccess();
  return testing::AssertionFailure() << "Ghostscript on " << file << ":\n" << result.output;
}

std::vector<Box> ink_boxes(const std::string& file) {
  std::vector<Box> boxes;
  std::istringstream output(checked_output("-sDEVICE=bbox", file));
  for (std::string word; output >> word;) {
    if (word != "%%HiResBoundingBox:") continue;
    Box& box = boxes.emplace_back();
    for (double* side : {&box.left, &box.bottom, &box.right, &box.top}) {
      output >> *side;
      *side *= kMmPerPoint;
    }
  }
  return boxes;
}

std::string shown_text(const std::string& file) {
  return checked_output("-sDEVICE=txtwrite -sOutputFile=-", file);
}

std::ostream& operator<<(std::ostream& stream, const Rgb& color) {
  return stream << "rgb(" << +color.r << ", " << +color.g << ", " << +color.b << ")";
}

Picture::Picture(const std::string& file, int pixels_per_mm, int page)
    : pixels_per_mm_(pixels_per_mm) {
  const std::string number = std::to_string(page);
  checked_output("-sDEVICE=ppmraw -sOutputFile=rendering.ppm -dFirstPage=" + number +
                     " -dLastPage=" + number + " -r" + std::to_string(pixels_per_mm * kMmPerInch),
                 file);
  const std::string image = read_file("rendering.ppm");
  std::istringstream header(image.substr(0, 200));
  std::string line;
  std::getline(header, line);
  while (header.peek() == '#') std::getline(header, line);
  header >> columns_ >> rows_;
  pixels_ = image.substr(image.size() - std::size_t{3} * columns_ * rows_);
}

Rgb Picture::at(double x, double y) const {
  const int column = static_cast<int>(std::floor(x * pixels_per_mm_));
  const int row = rows_ - 1 - static_cast<int>(std::floor(y * pixels_per_mm_));
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return {};
  const char* pixel = &pixels_[std::size_t{3} * (row * columns_ + column)];
  return {static_cast<std::uint8_t>(pixel[0]), static_cast<std::uint8_t>(pixel[1]),
          static_cast<std::uint8_t>(pixel[2])};
}

Box Picture::ink_within(const Box& region, std::optional<Rgb> color) const {
  const double pixel = 1.0 / pixels_per_mm_;
  const auto edge = [&](double position) { return std::lround(position * pixels_per_mm_); };
  std::optional<Box> ink;
  for (long row = edge(region.bottom); row < edge(region.top); ++row) {
    for (long column = edge(region.left); column < edge(region.right); ++column) {
      const double x = static_cast<double>(column) * pixel;
      const double y = static_cast<double>(row) * pixel;
      const Rgb here = at(x + pixel / 2, y + pixel / 2);
      if (color ? here != *color : here == Rgb{}) continue;
      const Box so_far = ink.value_or(Box{x, y, x, y});
      ink = Box{std::min(so_far.left, x), so_far.bottom, std::max(so_far.right, x + pixel),
                y + pixel};
    }
  }
  return ink.value_or(Box{});
}

}  // namespace support
