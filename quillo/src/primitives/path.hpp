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

/// What a path that is begun and not yet ended, or a call that draws apart from it, has put over
/// the document's own procedures.
enum class Layer {
  none,      ///< A path without joins outside any group: nothing.
  document,  ///< A path without joins within a group: the document's procedures again.
  group,     ///< A composite group, whose M joins the pieces and whose XL counts from its start.
  /// A group begun while another one joins its pieces. As both share their procedures, it keeps
  /// those of the other aside and puts them back when it ends.
  inner_group,
  /// A group begun where another one is open but does not join, as a path without joins, a piece
  /// of its own or a call drawn apart lies over it. The two still share their procedures, so it
  /// keeps those of the other aside as `inner_group` does; it is at the page's origin already.
  group_over_hidden,
  piece,  ///< A piece that is a path of its own within a group: the document's procedures.
  apart,  ///< A call that draws apart from a group, see `DrawnApart`.
};

/// A path that is begun and not yet ended, or a call that draws apart from one.
struct OpenLayer {
  Layer layer;
  Pen pen_before;  ///< The pen at its begin, which its end puts back.
  /// For a call drawn apart: the outlines of arrow heads that wait for the group, set aside.
  int noa_aside = 0;
};

struct PathState {
  Pen piece_pen_before;  ///< The pen at the begin of a piece that is a path of its own.
  int noa = 0;  ///< Outlines of arrow heads that wait on the operand stack to be clipped away.
  /// The open paths, most of them composite groups, and the calls drawn apart from them, the
  /// innermost last. Only a path that has opened a dictionary may close one, since anything else
  /// would close the dictionary of the whole document.
  std::vector<OpenLayer> grouped;
};

/// Whether the procedures of a composite group are in force, so that a move joins the path.
bool joins_pieces(const PathState& path);

/// The mode for a caller's `pm`: empty, "b", "e" in any case, or anything else for a middle piece.
/// A middle piece or an end with no path begun, or none since the call began that draws apart,
/// draws its piece alone.
PathMode path_mode(const PathState& path, std::string_view pm);

/// Unless `mode` is `whole`, takes the waiting outlines of arrow heads out of the clip region. That
/// empties the path, which holds nothing then but heads that are painted already; so every piece of
/// a composite path does it before it adds its figure.
void apply_anti_clip(State& state, PathMode mode);

/// If `mode` begins a path: saves the graphic state, clips (see `clip_to_frame`) and opens the
/// group. A path of its own within a group is drawn with the document's procedures, from the
/// origin of the page, and leaves the group's path as it was.
void begin_piece(State& state, int nf, PathMode mode, std::optional<int> clip);

/// Whether the figure that `mode` adds is joined by a line to the path before it. A figure that is
/// closed by nature then starts a subpath of its own, so that it closes back to its own start and
/// not to that of the whole path.
bool joins_previous(const State& state, PathMode mode);

/// Makes the next piece of a composite group start with a move, as the group's first does, so that
/// no line joins it to the piece before.
void unjoin_next_piece(State& state);

/// Starts a subpath at the current point.
void start_subpath(State& state);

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

/// Takes the outlines of arrow heads that wait on the operand stack, those that calls drawn apart
/// have set aside too, and returns how many they are.
int take_waiting_covers(PathState& path);

/// Ends every open path, unpainted, and drops the outlines of arrow heads that wait for them, as
/// no path outlives its page. Reports it as an error.
void end_open_paths(State& state);

/// While it lives, the drawing of a call that is no piece of a path goes apart from a composite
/// group that is open: with the document's procedures, from the origin of the page, in a graphic
/// state of its own, and with the outlines of arrow heads that wait for the group set aside. So it
/// is drawn as without the group, and the group goes on as without the call.
class DrawnApart {
 public:
  explicit DrawnApart(State& state);
  ~DrawnApart();
  DrawnApart(const DrawnApart&) = delete;
  DrawnApart& operator=(const DrawnApart&) = delete;

 private:
  State& state_;
  bool apart_;
};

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
