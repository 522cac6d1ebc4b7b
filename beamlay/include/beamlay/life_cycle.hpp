// Starting, rewinding and ending the library, and its messages.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "tessra/message_front_end.hpp"

namespace beamlay {

/// The library's version.
inline constexpr std::string_view version = "0.92c";

/// Options of bl_init().
struct BlInitOptions {
  /// Paper format, such as "A4" or "LETTER_L". Default: that of the plot library, A4 landscape.
  std::string_view pform{};
  /// Custom paper width and height in mm; wins over `pform`. Default: none.
  std::optional<std::array<double, 2>> psize{};
  /// Quarter turns of a page of custom size on the sheet. Default: none.
  int rot90 = 0;
  /// Whether a drawing is made. Default: as before, at first yes.
  std::optional<bool> plot{};
  /// Page label in text markup. Default: user, library version, date and file name.
  std::optional<std::string_view> pid{};
  /// The length unit ("m", "cm", "mm"), the angle unit ("deg", "rad") or both, separated by blanks
  /// or commas. Default: as before, at first metres and degrees.
  std::optional<std::string_view> units{};
  /// Base name of the document and of exported files. Default: the program's name; on a later
  /// page, the name in use. Another name closes the document and starts a new one.
  std::optional<std::string_view> psout{};
  /// Letters of the messages to print: n notes, w warnings, e errors. Default: "nwe"; on a later
  /// page, the letters in use.
  std::optional<std::string_view> prt{};
};

/// Starts the library and the first page of its document. A later call prints the statistics so
/// far, forgets frames and layout, and starts the next page.
void bl_init(const BlInitOptions& options = {});

/// Mode 1 rewinds every action string, cools the thermal lenses and lets the next trace start at
/// ray segment 0 again. A higher mode also forgets the layout and what was traced in it.
void bl_reset(int mode = 1);

/// Writes pending stepwise pages and then, by `mode`:
///   -  0  prints the statistics, closes the document and frees everything;
///   - -1  the same without statistics;
///   -  1  prints the statistics and ends the layout, but leaves the page open;
///   -  2  does nothing more.
void bl_exit(int mode = 0);

/// Options of bl_msg(): a `unit` for the message, and whether its last line is ended (`advance`).
using BlMessageOptions = tessra::ReportOptions;

/// Reports a note (`type` 0), warning (1), error (2) or fatal error (3) under the library's message
/// filter. A fatal error closes the document and ends the process with status 3.
void bl_msg(int type, std::string_view text, const BlMessageOptions& options = {});

}  // namespace beamlay
