// The current colour, font and line style, and the table of dash patterns.
#pragma once

#include <optional>
#include <string_view>

namespace quillo {

/// Options of ps_set(). What is not given stays as it is.
struct SetOptions {
  std::optional<int> ci{};               ///< Colour index; at first 1, black.
  std::optional<int> fi{};               ///< Font index, 1 to 35; at first 9, Helvetica.
  std::optional<std::string_view> fn{};  ///< Font by short name, such as "HB"; wins over `fi`.
  std::optional<double> fs{};            ///< Font size in length units, above 0; at first 5 mm.
  std::optional<double> lw{};            ///< Line width in length units; at first 0.4 mm.
  std::optional<int> lp{};               ///< Dash-pattern index; at first 0, solid.
  std::optional<int> lcap{};             ///< Line cap: 0 butt, 1 round, 2 projecting square.
  std::optional<int> ljoin{};            ///< Line join: 0 miter, 1 round, 2 bevel.
  std::optional<double> ma{};            ///< Smallest angle that is still mitered, in radians.
  /// "s" remembers the font and size in force before this call, "r" recalls them. Neither writes
  /// anything: they keep the library in step with a caller's own "GS" and "GR".
  std::string_view sr{};
  std::optional<std::string_view> prt{};  ///< Letters of the messages to print, of "nwe".
};

/// Changes the graphic state for the drawings that follow.
void ps_set(const SetOptions& options = {});

/// Options of ps_pattern().
struct PatternOptions {
  /// The pattern to define: up to 11 lengths of dashes and gaps in brackets, in internal units
  /// (0.1 mm), then optionally the offset, as in "[30 10]5.". Default: only check `ip`.
  std::optional<std::string_view> pat{};
  /// Its index, below 65535; 0 to 7 are predefined. Default: the first free one.
  std::optional<int> ip{};
  /// Selects the pattern for drawing.
  bool sel = false;
};

/// Defines, checks or selects a dash pattern. Returns its index, or 0 after an error (a negative
/// `ip` given with `pat` comes back as it is).
int ps_pattern(const PatternOptions& options = {});

}  // namespace quillo
