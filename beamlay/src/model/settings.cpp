/*
 * Looks up unit names in fixed tables and checks the wavelength. Whatever is refused leaves its
 * setting unchanged and is reported as an error.
 */
#include "model/settings.hpp"

#include <algorithm>
#include <span>

#include "tessra/text.hpp"

namespace beamlay {
namespace {

struct NamedUnit {
  std::string_view label;
  double size;  ///< In metres or radians.
};

constexpr std::array<NamedUnit, 3> kLengthUnits = {{{"m", 1.}, {"cm", 0.01}, {"mm", 0.001}}};
constexpr std::array<NamedUnit, 2> kAngleUnits = {{{"deg", kRadiansPerDegree}, {"rad", 1.}}};

/// Null when none of `units` is called `label`.
const NamedUnit* find_unit(std::span<const NamedUnit> units, std::string_view label) {
  // The match is exact, so "MM" is not found.
  const auto unit = std::ranges::find(units, label, &NamedUnit::label);
  return unit == units.end() ? nullptr : &*unit;
}

}  // namespace

void Units::select(std::string_view list, const Messages& messages, std::string_view found) {
  // Length and angle words may come in any order, and the last of each kind wins: "mm, deg cm"
  // ends with cm and deg.
  for (const std::string_view word : tessra::split_words(list, " ,")) {
    if (const NamedUnit* length = find_unit(kLengthUnits, word)) {
      // The label is a view into the static table, not into `word`, whose text need not outlive
      // the call.
      ul = length->label;
      unit_ = length->size;
    } else if (const NamedUnit* angle = find_unit(kAngleUnits, word)) {
      ua = angle->label;
      c2r = angle->size;
    } else {
      messages.error("Unsupported unit '" + std::string(word) + "'!  Ignored." +
                     std::string(found));
    }
  }
}

void Settings::set_wavelength(double lambda, const Messages& messages, std::string_view found) {
  // NaN fails this comparison too and is refused.
  if (lambda > 0) {
    lambda_ = lambda;
  } else {
    messages.error("Wavelength must be larger than zero!  Ignored." + std::string(found));
  }
}

}  // namespace beamlay
