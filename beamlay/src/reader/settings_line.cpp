#include "reader/settings_line.hpp"

#include "drawing/component_outline.hpp"
#include "model/allocators.hpp"
#include "reader/parameters.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

/// A colour with all parts at least this large is the background.
constexpr double kWhite = 0.999;

struct SettingsLine {
  Level& level;
  std::optional<int> n = level.moff + 1;  ///< The first medium of arrays; none after a bad number.
};

/// Medium `number`, to be changed. Included data that define their medium 1 mean it to be their
/// default medium too, just as they would when read on their own.
Medium& medium_to_define(int number, Level& level) {
  Medium& medium = alloc_om(level.model, level.messages(), number);
  if (number == level.moff + 1) {
    medium = level.model.om(level.default_medium);
    level.default_medium = number;
  }
  return medium;
}

void set_media(SettingsLine& line, Parameters& value, double Medium::*field, double factor) {
  const std::vector<std::optional<double>> elements = value.array();
  if (!line.n) return;
  if (!is_medium_number(*line.n + std::ssize(elements) - 1)) {
    value.where().error(bad_medium_number());
    return;
  }
  int number = *line.n;
  for (const std::optional<double>& element : elements) {
    if (element) medium_to_define(number, line.level).*field = value.finite(*element * factor);
    ++number;
  }
}

void set_wavelength(SettingsLine& line, Parameters& value) {
  const double lambda = value.finite(value.real() * line.level.length_unit);
  if (lambda > 0) {
    line.level.settings.lambda_ = lambda;
  } else {
    value.where().error("Wavelength must be larger than zero!  Ignored.");
  }
}

void set_print_columns(SettingsLine& line, Parameters& value) {
  Settings& settings = line.level.settings;
  settings.format.pri = value.text().value_or(settings.format.pri);
  if (tessra::is_blank(settings.format.pri)) settings.reports.iprsd = false;
}

void set_write_columns(SettingsLine& line, Parameters& value) {
  Settings& settings = line.level.settings;
  settings.wri = value.text().value_or(settings.wri);
}

void set_units(SettingsLine& line, Parameters& value) {
  Level& level = line.level;
  const std::string list = value.text().value_or("");
  for (const std::string_view word : tessra::split_words(list)) {
    if (const auto length = find_unit(kLengthUnits, word)) {
      level.length_unit = length->size / level.settings.units.unit_;
    } else if (const auto angle = find_unit(kAngleUnits, word)) {
      level.fang = angle->size;
    } else {
      level.where.error("Unsupported unit '" + std::string(word) + "'!  Ignored.");
    }
  }
}

void set_completion_letter(SettingsLine& line, Parameters& value) {
  const std::string letters = value.text().value_or("");
  if (!letters.empty()) line.level.cacs = letters.front();
}

void set_surface_color(SettingsLine& line, Parameters& value) {
  const int code = value.integer();
  line.level.isc = code < 1 ? kAutomaticColor : code;
}

constexpr auto kSettingsKeys = std::to_array<Key<SettingsLine>>({
    {"n", [](auto& x, auto& value) { x.n = value.medium(); }},
    {"lam", set_wavelength},
    {"pri", set_print_columns},
    {"wri", set_write_columns},
    {"rix", [](auto& x, auto& value) { set_media(x, value, &Medium::rix, 1.); }},
    {"abs",
     [](auto& x, auto& value) { set_media(x, value, &Medium::abs, 1 / x.level.length_unit); }},
    {"tlc", [](auto& x, auto& value) { set_media(x, value, &Medium::tlc, x.level.length_unit); }},
    {"nop", [](auto& x, auto&) { x.level.model.fr.truncate(0); }},
    {"rgb", [](auto& x, auto& value) { x.level.rgb = value.color(x.level.rgb); }},
    {"icc", [](auto& x, auto& value) { x.level.icx = value.integer(); }},
    {"uni", set_units},
    {"acs", set_completion_letter},
    {.name = "dsc", .take = set_surface_color, .positional = false},
});

}  // namespace

void read_settings_line(const DataLine& line, Level& level) {
  const auto former_rgb = level.rgb;
  SettingsLine settings_line = {level};
  read_keys(line.data, kSettingsKeys, level, settings_line);

  if (level.rgb == former_rgb) return;
  if (std::ranges::min(level.rgb) >= kWhite) {
    level.icx = 0;
  } else if (level.model.nfrm() > 0) {
    level.icx = redefine_fill_color(level.icx, level.rgb);
  }
}

}  // namespace beamlay
