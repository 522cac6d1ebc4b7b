// Paths that one call draws whole or several calls build from pieces. A piece is written as
//
//     begin_piece(...);  its transformation;  its figure;  paint_piece(...);  end_piece(...);
//
// `draw_piece` does all that for a plain figure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/graphic_state.hpp"
#include "frames/placement.hpp"

namespace quillo {

struct State;

enum class PathMode {
  whole,           ///< A path of its own.
  begin,           ///< Begins a path and a composite group, which joins the pieces by lines.
  begin_unjoined,  ///< Begins a path without a group; its owner paints it and writes "GR".
  middle,          ///< Continues the path.
  end,             ///< Ends the path and its group.
};

inline bool ends_path(PathMode mode) {
  return mode == PathMode::whole || mode == PathMode::end;
}

struct PathState {
  Pen pen_before;  ///< The pen at the path's begin.
  int noa = 0;     ///< Outlines of arrow heads that wait on the operand stack to be clipped away.
  /// For each path that is begun and not yet ended, the innermost last: whether it opened a
  /// dictionary, that of a composite group or, for a path without joins within a group, the
  /// document's own. Only such a path may close one, since anything else would close the
  /// dictionary of the whole document.
  std::vector<bool> grouped;
};

/// The mode for a caller's `pm`: empty, "b", "e" in any case, or anything else for a middle piece.
/// An end with no path begun draws its piece alone.
PathMode path_mode(const PathState& path, std::string_view pm);

/// Unless `mode` is `whole`, takes the waiting outlines of arrow heads out of the clip region. That
/// empties the path, which holds nothing then but heads that are painted already; so every piece of
/// a composite path does it before it adds its figure.
void apply_anti_clip(State& state, PathMode mode);

/// If `mode` begins a path: saves the graphic state, clips (see `clip_to_frame`) and opens the
/// group.
void begin_piece(State& state, int nf, PathMode mode, std::optional<int> clip);

/// Fills the path so far with colour `fill`, and keeps it.
void fill_path(State& state, int fill);

/// Sets `style` and strokes the path so far; keeps it unless `mode` ends it.
void stroke_path(State& state, PathMode mode, const SetOptions& style);

/// Fills when `fill` is given; strokes when a style is given, or the path ends without a fill.
void paint_piece(State& state, PathMode mode, std::optional<int> fill, const SetOptions& style);

/// Closes the group and restores the graphic state if `mode` ends the path; else writes `retross`.
void end_piece(State& state, PathMode mode, std::string_view retross);

/// Forgets the innermost path, which was begun without a group and which its owner has ended, and
/// closes the dictionary that it opened within a group.
void forget_unjoined_path(State& state);

/// What the routines that draw one piece have in common.
struct Piece {
  int nf;
  PathMode mode;
  std::optional<int> clip;
  std::optional<int> fill;
  SetOptions style;
};

/// The piece that a routine with the full set of style options asks for.
template <class Options>
Piece piece_of(int nf, PathMode mode, const Options& o) {
  return {nf,
          mode,
          o.clip,
          o.fill,
          {.ci = o.ci, .lw = o.lw, .lp = o.lp, .lcap = o.lcap, .ljoin = o.ljoin, .ma = o.ma}};
}

/// Writes a figure at the origin, and returns the PostScript that undoes any change that it has
/// made to the coordinate system.
using Figure = std::function<std::string()>;

/// Draws `figure` under `transformation`. Without one the figure is left out, but a composite path
/// is still begun or ended, so that the document stays balanced.
void draw_piece(State& state, const Piece& piece,
                const std::optional<Transformation>& transformation, const Figure& figure);

}  // namespace quillo
