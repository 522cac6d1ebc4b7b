#include "reader/settings_line.hpp"

#include "drawing/component_outline.hpp"
#include "model/allocators.hpp"
#include "quillo/colors.hpp"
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
  const Level& level = line.level;
  const double lambda = value.finite(value.real() * level.length_unit());
  level.settings.set_wavelength(lambda, level.messages(), level.where.found());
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
  level.units.select(value.text().value_or(""), level.messages(), level.where.found());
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
     [](auto& x, auto& value) { set_media(x, value, &Medium::abs, 1 / x.level.length_unit()); }},
    {"tlc", [](auto& x, auto& value) { set_media(x, value, &Medium::tlc, x.level.length_unit()); }},
    {"nop", [](auto& x, auto&) { x.level.model.fr.truncate(0); }},
    {"rgb", [](auto& x, auto& value) { x.level.rgb = value.color(x.level.rgb); }},
    {"icc", [](auto& x, auto& value) { x.level.icx = value.integer(); }},
    {"uni", set_units},
    {"acs", set_completion_letter},
    {.name = "dsc", .take = set_surface_color, .positional = false},
});

/// The plot library could not say where the colour table overflows, so the table counts as full
/// when its last index is reached.
void require_room_for_color(const Level& level) {
  if (level.icx >= quillo::kLargestTableSize - 1) {
    level.where.fatal("Maximum size of color table exceeded!");
  }
}

/// Makes the level's new `rgb` the fill colour of its components.
void change_fill_color(Level& level) {
  const auto [least, greatest] = std::ranges::minmax(level.rgb);
  if (least < 0 || greatest > 1) level.where.warning("Fill color outside the range from 0 to 1!");
  if (least >= kWhite) {
    level.icx = 0;
  } else if (level.model.nfrm() > 0) {
    require_room_for_color(level);
    level.icx = redefine_fill_color(level.icx, level.rgb);
    require_room_for_color(level);
  }
}

}  // namespace

void read_settings_line(const DataLine& line, Level& level) {
  const auto former_rgb = level.rgb;
  SettingsLine settings_line = {level};
  read_keys(line.data, kSettingsKeys, level, settings_line);
  if (level.rgb != former_rgb) change_fill_color(level);
}

}  // namespace beamlay
