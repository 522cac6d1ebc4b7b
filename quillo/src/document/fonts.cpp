#include "document/fonts.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "document/postscript_text.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr std::array<std::string_view, nopf> kShortNames = {
    "C",   "CB",   "CI",  "CBI",   // Courier
    "TR",  "TB",   "TI",  "TBI",   // Times
    "H",   "HB",   "HI",  "HBI",   // Helvetica
    "HN",  "HNB",  "HNI", "HNBI",  // Helvetica Narrow
    "AG",  "AGB",  "AGI", "AGBI",  // Avant Garde
    "BL",  "BB",   "BI",  "BBI",   // Bookman
    "NCR", "NCB",  "NCI", "NCBI",  // New Century Schoolbook
    "PR",  "PB",   "PI",  "PBI",   // Palatino
    "ZCI", "SYMB", "ZD",           // Zapf Chancery, Symbol, Zapf Dingbats
};

/// Advance widths in thousandths of the em, as the fonts define them. All digits of a font are
/// equally wide, but for the symbols of Zapf Dingbats, which count with the widest.
struct NumeralWidths {
  int digit, point, minus;
};
constexpr std::array<NumeralWidths, nopf> kNumeralWidths = {{
    {600, 600, 600}, {600, 600, 600}, {600, 600, 600}, {600, 600, 600},  // Courier
    {500, 250, 333}, {500, 250, 333}, {500, 250, 333}, {500, 250, 333},  // Times
    {556, 278, 333}, {556, 278, 333}, {556, 278, 333}, {556, 278, 333},  // Helvetica
    {456, 228, 273}, {456, 228, 273}, {456, 228, 273}, {456, 228, 273},  // Helvetica Narrow
    {554, 277, 332}, {560, 280, 420}, {554, 277, 332}, {560, 280, 420},  // Avant Garde
    {620, 320, 400}, {660, 340, 360}, {620, 300, 320}, {680, 340, 280},  // Bookman
    {556, 278, 333}, {574, 278, 333}, {556, 278, 333}, {574, 287, 333},  // New Century Schoolbook
    {500, 250, 333}, {500, 250, 333}, {500, 250, 333}, {500, 250, 389},  // Palatino
    {440, 220, 280}, {500, 250, 549}, {974, 911, 855},  // Zapf Chancery, Symbol, Zapf Dingbats
}};

}  // namespace

double numeral_width(int fi, char character) {
  const NumeralWidths& widths =
      kNumeralWidths[static_cast<std::size_t>(std::clamp(fi, 1, nopf) - 1)];
  const int thousandths = character == '.'   ? widths.point
                          : character == '-' ? widths.minus
                                             : widths.digit;
  return kEmPerFontSize * thousandths / 1000.;
}

int font_by_name(std::string_view name) {
  const std::string wanted = tessra::c2u(tessra::trim(name));
  int best_font = 1;
  std::size_t best_position = 0;  // Counted from 1.
  for (int font = 1; font <= nopf; ++font) {
    const std::string_view candidate = kShortNames[font - 1];
    if (candidate == wanted) return font;
    const std::size_t found = candidate.find(wanted);
    if (found != candidate.npos && found + 1 > best_position) {
      best_font = font;
      best_position = found + 1;
    }
  }
  return best_font;
}

bool check_font_index(int fi, const Messages& messages) {
  const bool exists = fi >= 1 && fi <= nopf;
  if (!exists) messages.error("Illegal font index " + i2c(fi) + " !");
  return exists;
}

}  // namespace quillo
