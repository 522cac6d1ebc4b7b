#include "primitives/path.hpp"

#include <algorithm>
#include <utility>

#include "document/state.hpp"

namespace quillo {
namespace {

bool has_line_style(const SetOptions& style) {
  return style.ci || style.lw || style.lp || style.lcap || style.ljoin || style.ma;
}

/// Within a group the origin lies (px, py) away from the group's start, which is the page's origin.
/// This puts the document's procedures over the group's and goes back there.
constexpr std::string_view kDocumentOverGroup = "QUdict begin px N py N XL";

/// Keeps the displacement and the M of the group in force aside, and goes back to the page's
/// origin, for a group that is begun within it and would overwrite them.
constexpr std::string_view kKeepGroupAside = "<</px px/py py/M/M load>>begin px N py N translate";
/// The same, for a group that lies hidden under the document's procedures.
constexpr std::string_view kKeepHiddenGroupAside = "<</px px/py py/M CFdict/M get>>begin";
constexpr std::string_view kPutGroupBack =
    "CFdict/px px put CFdict/py py put CFdict/M/M load put E";

/// Closes what `layer` has put over the document's procedures.
void close_layer(LineWriter& out, Layer layer) {
  if (layer == Layer::none) return;
  out.write("E");
  if (layer == Layer::inner_group || layer == Layer::group_over_hidden) out.write(kPutGroupBack);
}

bool is_group(Layer layer) {
  return layer == Layer::group || layer == Layer::inner_group || layer == Layer::group_over_hidden;
}

/// Whether a composite group is open, joining or not.
bool group_open(const PathState& path) {
  return std::ranges::any_of(path.grouped,
                             [](const OpenLayer& open) { return is_group(open.layer); });
}

/// The layer of a path that `mode` begins, or of a piece that is a path of its own.
Layer layer_begun(const PathState& path, PathMode mode) {
  const bool joining = joins_pieces(path);
  switch (mode) {
    case PathMode::whole:
      return joining ? Layer::piece : Layer::none;
    case PathMode::begin:
      if (joining) return Layer::inner_group;
      return group_open(path) ? Layer::group_over_hidden : Layer::group;
    default:
      return joining ? Layer::document : Layer::none;
  }
}

}  // namespace

bool joins_pieces(const PathState& path) {
  for (auto open = path.grouped.rbegin(); open != path.grouped.rend(); ++open) {
    if (open->layer != Layer::none) return is_group(open->layer);
  }
  return false;
}

PathMode path_mode(const PathState& path, std::string_view pm) {
  if (pm.empty()) return PathMode::whole;
  if (pm[0] == 'b' || pm[0] == 'B') return PathMode::begin;
  // The "GR" of an end without a begin would throw away what the page holds, and a middle piece
  // would stay in the page's current path, to be painted by whatever comes next.
  const bool begun = !path.grouped.empty() && path.grouped.back().layer != Layer::apart;
  if (!begun) return PathMode::whole;
  return pm[0] == 'e' || pm[0] == 'E' ? PathMode::end : PathMode::middle;
}

void apply_anti_clip(State& state, PathMode mode) {
  if (mode == PathMode::whole || state.path.noa == 0) return;
  state.out.write(std::exchange(state.path.noa, 0), "AC");
}

void begin_piece(State& state, int nf, PathMode mode, std::optional<int> clip) {
  if (mode == PathMode::middle || mode == PathMode::end) return;
  // Within a group the pieces' moves become lines and each piece sets the origin where it is
  // drawn. A path that does not join its pieces, or a piece that is a path of its own, sets the
  // document's own procedures over the group's while it lasts, and so must close them.
  const Layer layer = layer_begun(state.path, mode);
  state.out.write("NP");
  if (layer == Layer::document || layer == Layer::piece) state.out.write(kDocumentOverGroup);
  if (layer == Layer::inner_group) state.out.write(kKeepGroupAside);
  if (layer == Layer::group_over_hidden) state.out.write(kKeepHiddenGroupAside);
  if (mode == PathMode::whole) state.path.piece_pen_before = state.graphics.pen;
  if (mode != PathMode::whole || layer == Layer::piece) {
    state.path.grouped.push_back({layer, state.graphics.pen});
  }
  clip_to_frame(state, nf, clip);
  if (mode == PathMode::begin) state.out.write("CF");
}

bool joins_previous(const State& state, PathMode mode) {
  return (mode == PathMode::middle || mode == PathMode::end) && joins_pieces(state.path);
}

void unjoin_next_piece(State& state) {
  // The group's M as it begins: a move, after which it draws lines again.
  if (joins_pieces(state.path)) state.out.write("/M{moveto/M/lineto LD}BD");
}

void start_subpath(State& state) {
  state.out.write("CP moveto");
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
  std::vector<OpenLayer>& grouped = state.path.grouped;
  const bool has_layer =
      !grouped.empty() && (mode == PathMode::end || grouped.back().layer == Layer::piece);
  if (has_layer) {
    close_layer(state.out, grouped.back().layer);
    state.graphics.pen = grouped.back().pen_before;
    grouped.pop_back();
  } else {
    state.graphics.pen = state.path.piece_pen_before;
  }
  state.out.write("GR");
}

void forget_unjoined_path(State& state) {
  if (state.path.grouped.empty()) return;
  close_layer(state.out, state.path.grouped.back().layer);
  state.path.grouped.pop_back();
}

int take_waiting_covers(PathState& path) {
  int covers = std::exchange(path.noa, 0);
  for (OpenLayer& open : path.grouped) covers += std::exchange(open.noa_aside, 0);
  return covers;
}

void end_open_paths(State& state) {
  PathState& path = state.path;
  const int covers = take_waiting_covers(path);
  if (!path.grouped.empty()) {
    state.messages.error("A path is still open at the end of the page!  It is left unpainted.");
  }
  for (auto open = path.grouped.rbegin(); open != path.grouped.rend(); ++open) {
    close_layer(state.out, open->layer);
    state.out.write("GR");
    state.graphics.pen = open->pen_before;
  }
  path.grouped.clear();
  if (covers > 0) state.out.write(covers, "{pop}repeat");
}

DrawnApart::DrawnApart(State& state) : state_(state), apart_(joins_pieces(state.path)) {
  if (!apart_) return;
  state.out.write("GS", kDocumentOverGroup);
  state.path.grouped.push_back(
      {Layer::apart, state.graphics.pen, std::exchange(state.path.noa, 0)});
}

DrawnApart::~DrawnApart() {
  if (!apart_) return;
  std::vector<OpenLayer>& grouped = state_.path.grouped;
  // A call ends the paths that it begins; should one be left, it ends with the call.
  while (!grouped.empty() && grouped.back().layer != Layer::apart) {
    close_layer(state_.out, grouped.back().layer);
    state_.out.write("GR");
    grouped.pop_back();
  }
  state_.out.write("E GR");
  if (grouped.empty()) return;
  state_.graphics.pen = grouped.back().pen_before;
  // Outlines that the call has left lie above the group's on the operand stack.
  state_.path.noa += grouped.back().noa_aside;
  grouped.pop_back();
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
