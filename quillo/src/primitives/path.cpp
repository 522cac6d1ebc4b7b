#include "primitives/path.hpp"

#include <algorithm>
#include <utility>

#include "document/state.hpp"

namespace quillo {
namespace {

bool has_line_style(const SetOptions& style) {
  return style.ci || style.lw || style.lp || style.lcap || style.ljoin || style.ma;
}

}  // namespace

PathMode path_mode(const PathState& path, std::string_view pm) {
  if (pm.empty()) return PathMode::whole;
  if (pm[0] == 'b' || pm[0] == 'B') return PathMode::begin;
  // The "GR" of an end without a begin would throw away what the page holds.
  if (pm[0] == 'e' || pm[0] == 'E') return path.grouped.empty() ? PathMode::whole : PathMode::end;
  return PathMode::middle;
}

void apply_anti_clip(State& state, PathMode mode) {
  if (mode == PathMode::whole || state.path.noa == 0) return;
  state.out.write(std::exchange(state.path.noa, 0), "AC");
}

void begin_piece(State& state, int nf, PathMode mode, std::optional<int> clip) {
  if (mode == PathMode::middle || mode == PathMode::end) return;
  // Within a group the pieces' moves become lines and each piece sets the origin where it is
  // drawn. A path that does not join its pieces sets the document's own procedures over the
  // group's while it lasts, with the origin back where the group found it, and so must close them.
  const bool within_group = std::ranges::find(state.path.grouped, true) != state.path.grouped.end();
  const bool over_group = mode == PathMode::begin_unjoined && within_group;
  state.out.write("NP");
  if (over_group) state.out.write("QUdict begin px N py N XL");
  state.path.pen_before = state.graphics.pen;
  clip_to_frame(state, nf, clip);
  if (mode == PathMode::begin) state.out.write("CF");
  if (mode != PathMode::whole) state.path.grouped.push_back(mode == PathMode::begin || over_group);
}

void fill_path(State& state, int fill) {
  state.out.write("GS");
  set_color(state, {.ci = fill, .sel = true});
  state.out.write("FI");
}

void stroke_path(State& state, PathMode mode, const SetOptions& style) {
  ps_set(state, style);
  state.out.write(ends_path(mode) ? "ST" : "MS");
}

void paint_piece(State& state, PathMode mode, std::optional<int> fill, const SetOptions& style) {
  if (fill) fill_path(state, *fill);
  if (has_line_style(style) || (!fill && ends_path(mode))) stroke_path(state, mode, style);
}

void end_piece(State& state, PathMode mode, std::string_view retross) {
  if (!ends_path(mode)) {
    state.out.write(retross);
    return;
  }
  if (mode == PathMode::end) {
    if (state.path.grouped.back()) state.out.write("E");
    state.path.grouped.pop_back();
  }
  state.out.write("GR");
  state.graphics.pen = state.path.pen_before;
}

void forget_unjoined_path(State& state) {
  if (state.path.grouped.empty()) return;
  if (state.path.grouped.back()) state.out.write("E");
  state.path.grouped.pop_back();
}

void draw_piece(State& state, const Piece& piece,
                const std::optional<Transformation>& transformation, const Figure& figure) {
  begin_piece(state, piece.nf, piece.mode, piece.clip);
  std::string way_back;
  if (transformation) {
    state.out.write(transformation->tross());
    way_back = figure();
    if (!way_back.empty()) way_back += ' ';
    way_back += transformation->retross;
  }
  paint_piece(state, piece.mode, piece.fill, piece.style);
  end_piece(state, piece.mode, way_back);
}

}  // namespace quillo
