/*
 * Finds out whether the installed `kat` can compute with the wanted wavelength, from the preset in
 * the defaults file and the version that `kat -v` prints. The helpers return an empty optional for
 * what they cannot find, and these end up as warnings and as the two result flags. The version
 * output passes through a file in the working directory, which is removed once read.
 */
#include "export/finesse_checks.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "export/finesse_file.hpp"
#include "tessra/comparison.hpp"
#include "tessra/environment.hpp"
#include "tessra/files.hpp"
#include "tessra/free_form.hpp"
#include "tessra/programs.hpp"

namespace beamlay {
namespace {

constexpr std::string_view kDefaultsFile = "kat.ini";
constexpr std::string_view kVersionFile = "katversion";
/// Up to this version FINESSE takes the wavelength from its defaults file alone.
constexpr int kLastVersionWithFixedWavelength = 3361;
constexpr std::size_t kVersionLength = 6;
constexpr double kWavelengthTolerance = 0.001;

/// The value of the last "lambda" entry, if that is a number.
std::optional<double> wavelength_in(tessra::LineReader& defaults) {
  constexpr std::string_view kKey = "lambda";
  std::optional<double> wavelength;
  while (const std::optional<std::string> line = defaults.read_line()) {
    // Without a '#', `find` gives npos and the whole line is kept.
    const std::string_view entry = std::string_view(*line).substr(0, line->find('#'));
    const std::size_t key = entry.find(kKey);
    if (key == std::string_view::npos) continue;
    double value = 0.;  // Stays so when there is no number.
    tessra::read_free_form(entry.substr(key + kKey.size()), value);
    // A later entry without a positive number clears the value of an earlier one.
    wavelength = value > 0. ? std::optional(value) : std::nullopt;
  }
  return wavelength;
}

std::optional<double> default_wavelength(const Messages& messages) {
  // A file in the working directory takes precedence over the one that KATINI names.
  const std::string path =
      tessra::file_exists(kDefaultsFile) ? std::string(kDefaultsFile) : tessra::env("KATINI");
  std::optional<tessra::LineReader> defaults = tessra::LineReader::open(path);
  if (!defaults) {
    messages.warning("FINESSE defaults file 'kat.ini' not found!");
    return std::nullopt;
  }
  const std::optional<double> wavelength = wavelength_in(*defaults);
  if (!wavelength) messages.warning("No wavelength found in FINESSE defaults file '" + path + "'!");
  return wavelength;
}

/// The first line that `kat -v` prints; none when it does not run.
std::optional<std::string> version_line() {
  std::optional<std::string> line;
  if (tessra::run_program({"kat", "-v"}, {.output = kVersionFile}).succeeded()) {
    std::optional<tessra::LineReader> output = tessra::LineReader::open(kVersionFile);
    // Empty text means that `kat` ran but gave no line; nullopt is kept for a run that did not
    // succeed.
    line = output ? output->read_line().value_or("") : "";
  }
  tessra::remove_file(kVersionFile);
  return line;
}

/// The number in parentheses. A line without one stands for an old version, 0.
std::optional<int> version_in(const std::string& line) {
  if (line.empty()) return std::nullopt;
  const std::size_t open = line.find('(');
  const std::size_t start = open == std::string::npos ? 0 : open + 1;
  const std::size_t close = line.find(')');
  if (close == std::string::npos || close < start) return 0;
  // For "kat (3361)", `start` is 5 and `close` is 9, so four characters are read. Longer text is
  // cut to six, and blanks within it are dropped.
  std::string digits = line.substr(start, std::min(close - start, kVersionLength));
  std::erase(digits, ' ');
  return digits.empty() ? 0 : tessra::parse_integer(digits);
}

}  // namespace

FinesseChecks check_finesse(const std::string& file, double wavelength, const Messages& messages) {
  // Comes before the search for `kat`, so that a missing defaults file is reported even when the
  // program is absent too.
  const std::optional<double> preset = default_wavelength(messages);
  const std::optional<std::string> line = version_line();
  if (!line) {
    messages.warning("No path to FINESSE executable 'kat'!");
    return {};
  }
  const std::optional<int> version = version_in(*line);
  if (!version) messages.warning("No version found in the output of 'kat -v'!");

  const bool fits = preset && tessra::equal(wavelength, *preset, {.rd = kWavelengthTolerance});
  // An unknown version counts as 0 and so as an old one. With version 3361 a differing or missing
  // preset ends here, while 3362 goes on.
  if (!fits && version.value_or(0) <= kLastVersionWithFixedWavelength) {
    messages.warning("Before running " + file + " change default wavelength in 'kat.ini' to " +
                     finesse_number(wavelength) + " !");
    return {};
  }
  // A newer version gets here even without a preset, but then `passed` is false.
  return {.takes_wavelength = true, .passed = preset && version};
}

}  // namespace beamlay
