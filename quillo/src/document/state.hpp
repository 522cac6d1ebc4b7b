// The library's one state per process.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "document/color_table.hpp"
#include "document/document.hpp"
#include "document/graphic_state.hpp"
#include "document/line_writer.hpp"
#include "document/messages.hpp"
#include "document/paper.hpp"
#include "document/pattern_table.hpp"
#include "document/settings.hpp"
#include "frames/plot_frame.hpp"
#include "primitives/path.hpp"

namespace quillo {

struct State {
  Messages messages;
  LineWriter out;
  Settings settings;
  Paper paper;
  Document document;
  GraphicState graphics;
  ColorTable ct = default_colors();
  FreeColorSearch free_colors;          ///< Of `ct`.
  std::function<void()> color_written;  ///< Called after each colour definition on a page.
  PatternTable pt{0, -1};
  FrameTable fr{0, -1};
  PathState path;
  StoredPoints stored;

  /// Internal units per length unit.
  double gsf() const { return settings.units.gsf(); }
};

/// For the public routines alone; everything below them is handed what it needs.
State& plot_state();

/// Unless `ps_init` has run in this process, warns and calls it with the message filter `prt`.
void init_on_demand(const State& state, std::optional<std::string_view> prt = {});

/// Makes `punit` millimetres the length unit, and converts every length that the state holds.
void change_length_unit(State& state, double punit);

}  // namespace quillo
