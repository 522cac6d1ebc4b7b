#include "drawing/beam_drawing.hpp"

#include "drawing/beam_axis.hpp"
#include "drawing/contour_drawing.hpp"
#include "drawing/saved_state.hpp"
#include "quillo/graphic_state.hpp"

namespace beamlay {
namespace {

constexpr std::string_view kDashAndDot = "[50 20 10 20]0.";

/// A point this close to a frame, in page mm, lies on its edge.
constexpr double kEdgeTolerance = 1e-6;

/// Whether frame `ifrm` holds this end of a piece. The edge of another frame may reach far beyond
/// it, so there the point counts at which the beam crosses.
bool holds(const Model& model, int ifrm, const BeamEnd& end) {
  if (model.sf(end.isf).in_frame(ifrm)) return true;
  const LayoutFrame& frame = model.fr(ifrm);
  const double margin = kEdgeTolerance / frame.scale;
  return end.isf < kLayoutOutline && frame.window.grown(margin, margin).contains(end.point);
}

/// A piece and the frames that show it; none when it is left out.
struct ShownPiece {
  BeamPiece piece;
  std::vector<int> frames;
};

ShownPiece shown_piece(int k, const BeamStyle& style, const BeamPage& page, const Scene& scene) {
  ShownPiece shown{beam_piece(k, scene.records, scene.model, scene.settings), {}};
  const BeamPiece& piece = shown.piece;
  if (piece.end.isf == kBeamStart || piece.power < page.pmin) return shown;

  for (int ifrm = 1; ifrm <= scene.model.nfrm(); ++ifrm) {
    const bool wanted = style.frm < 1 || ifrm == style.frm;
    if (wanted && holds(scene.model, ifrm, piece.end) &&
        (piece.start.isf == kBeamStart || holds(scene.model, ifrm, piece.start))) {
      shown.frames.push_back(ifrm);
    }
  }
  return shown;
}

/// Whether the beam passes a surface without volume so unchanged that one contour shows both sides.
bool merges(const ShownPiece& first, const ShownPiece& second, const BeamStyle& style,
            const Scene& scene) {
  const auto color = [&](const ShownPiece& shown) {
    return style.steps.color_of(shown.piece.power, kUnset);
  };
  return scene.records.rs(second.piece.number).par == first.piece.number &&
         !scene.model.cp(scene.model.sf(first.piece.end.isf).icp).has_volume() &&
         continues(second.piece, first.piece) && second.frames == first.frames &&
         color(second) == color(first);
}

/// Lengthens `shown` by the segments up to `last` that merge with it.
void extend(ShownPiece& shown, int last, const BeamStyle& style, const BeamPage& page,
            const Scene& scene) {
  while (shown.piece.number < last) {
    const ShownPiece next = shown_piece(shown.piece.number + 1, style, page, scene);
    if (!merges(shown, next, style, scene)) return;
    shown.piece.number = next.piece.number;
    shown.piece.end = next.piece.end;
  }
}

quillo::SetOptions line_style(const BeamStyle& style) {
  if (style.bw != 0) {
    return {.ci = std::max(style.lc.value_or(1), 0), .lw = style.lw, .lp = std::max(style.lp, 0)};
  }
  return {.ci = style.ic,
          .fs = style.rnfs,
          .lw = style.lw,
          .lp = style.lp >= 0 ? style.lp : quillo::ps_pattern({.pat = kDashAndDot})};
}

}  // namespace

void draw_beam(const BeamStyle& style, const BeamPage& page, const Scene& scene, Groups& groups) {
  quillo::ps_out({"GS"});
  const SavedState saved(line_style(style));
  const int last = std::min(page.last, scene.records.irn);
  for (int k = style.frs; k <= last; ++k) {
    ShownPiece shown = shown_piece(k, style, page, scene);
    if (shown.frames.empty()) continue;
    groups.count_figure();
    if (style.bw == 0) {
      draw_axis(shown.piece, shown.frames, style, page, scene);
    } else {
      // A segment with a colour of its own stays apart.
      extend(shown, page.cls >= 0 ? last - 1 : last, style, page, scene);
      draw_contour(shown.piece, shown.frames, style, page, scene);
      k = shown.piece.number;
    }
  }
}

}  // namespace beamlay
