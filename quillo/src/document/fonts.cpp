#include "document/fonts.hpp"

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

}  // namespace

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
