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

/// Advance widths in thousandths of the em, as the fonts define them, of the glyphs that the
/// document draws: the re-encoded fonts draw "-" as the minus sign, which is wider than a hyphen.
/// All digits of a font are equally wide, but for the symbols of Zapf Dingbats, which count with
/// the widest.
struct NumeralWidths {
  int digit, point, minus;
};
constexpr std::array<NumeralWidths, nopf> kNumeralWidths = {{
    {600, 600, 600}, {600, 600, 600}, {600, 600, 600}, {600, 600, 600},  // Courier
    {500, 250, 564}, {500, 250, 570}, {500, 250, 675}, {500, 250, 606},  // Times
    {556, 278, 584}, {556, 278, 584}, {556, 278, 584}, {556, 278, 584},  // Helvetica
    {456, 228, 479}, {456, 228, 479}, {456, 228, 479}, {456, 228, 479},  // Helvetica Narrow
    {554, 277, 606}, {560, 280, 600}, {554, 277, 606}, {560, 280, 600},  // Avant Garde
    {620, 320, 600}, {660, 340, 600}, {620, 300, 600}, {680, 340, 600},  // Bookman
    {556, 278, 606}, {574, 278, 606}, {556, 278, 606}, {574, 287, 606},  // New Century Schoolbook
    {500, 250, 606}, {500, 250, 606}, {500, 250, 606}, {500, 250, 606},  // Palatino
    {440, 220, 520}, {500, 250, 549}, {974, 911, 855},  // Zapf Chancery, Symbol, Zapf Dingbats
}};

/// Slanted glyphs reach beyond their advance: the most that the ink of a digit, "." or "-" lies
/// before its begin and after its end, in thousandths of the em.
struct NumeralOverhangs {
  int before, after;
};
constexpr std::array<NumeralOverhangs, nopf> kNumeralOverhangs = {{
    {0, 0},   {0, 0}, {0, 37},  {0, 67},   // Courier
    {0, 0},   {0, 0}, {0, 37},  {27, 25},  // Times
    {0, 0},   {0, 0}, {0, 115}, {0, 123},  // Helvetica
    {0, 0},   {0, 0}, {0, 93},  {0, 99},   // Helvetica Narrow
    {0, 0},   {0, 0}, {0, 73},  {0, 77},   // Avant Garde
    {0, 0},   {0, 0}, {0, 52},  {0, 59},   // Bookman
    {0, 0},   {0, 0}, {35, 5},  {35, 19},  // New Century Schoolbook
    {0, 0},   {0, 0}, {0, 2},   {0, 44},   // Palatino
    {0, 125}, {0, 0}, {1, 0},              // Zapf Chancery, Symbol, Zapf Dingbats
}};

std::size_t font_row(int fi) {
  return static_cast<std::size_t>(std::clamp(fi, 1, nopf) - 1);
}

}  // namespace

double numeral_width(int fi, char character) {
  const NumeralWidths& widths = kNumeralWidths[font_row(fi)];
  const int thousandths = character == '.'   ? widths.point
                          : character == '-' ? widths.minus
                                             : widths.digit;
  return kEmPerFontSize * thousandths / 1000.;
}

NumeralOverhang numeral_overhang(int fi) {
  const NumeralOverhangs& overhangs = kNumeralOverhangs[font_row(fi)];
  return {kEmPerFontSize * overhangs.before / 1000., kEmPerFontSize * overhangs.after / 1000.};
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
