/*
 * Splits the PostScript of a page into procedures of limited size, each of which gets the next
 * number when it is closed, not when it is opened.
 */
#include "drawing/groups.hpp"

#include <string>

#include "model/messages.hpp"
#include "quillo/output.hpp"

namespace beamlay {
namespace {

constexpr int kFiguresPerGroup = 200;
/// A figure takes about as much room as this many points of a polygon.
constexpr int kPointsPerFigure = 10;
/// A colour definition is eight tokens.
constexpr int kDefinitionsPerGroup = 2000;

std::string object_name(int number) {
  return "BLudo" + i2c(number);
}

}  // namespace

void Groups::open() {
  if (duo_bs_) return;
  quillo::ps_out({"{"});
  duo_bs_ = true;
}

void Groups::close() {
  if (!duo_bs_) return;
  duo_bs_ = false;
  const std::string name = object_name(++nudo_);
  quillo::ps_out({"}/" + name, "DO", name, "XO"});
}

// With no group open, `open` supplies the brace to be closed, so an empty object is defined and
// uses up a number.
void Groups::next(std::string_view start) {
  open();
  figures_ = 0;
  definitions_ = 0;
  const std::string name = object_name(++nudo_);
  quillo::ps_out({"}/" + name, "DO " + name, std::string("XO {").append(start)});
}

void Groups::count_figure() {
  if (duo_bs_ && ++figures_ > kFiguresPerGroup) next();
}

void Groups::count_points(int points) {
  if (!duo_bs_ || points < kPointsPerFigure) return;
  // Comes on top of `count_figure`: a section through 95 points adds 9, one through fewer than 10
  // adds nothing.
  figures_ += points / kPointsPerFigure;
  if (figures_ > kFiguresPerGroup) next();
}

void Groups::count_definition() {
  if (duo_bs_ && ++definitions_ > kDefinitionsPerGroup) next();
}

void Groups::replay(int first, int last) {
  for (int number = first; number <= last; ++number) quillo::ps_out({object_name(number), "XO"});
}

}  // namespace beamlay
