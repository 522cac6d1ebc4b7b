/*
 * Encloses the layout or a drawing frame in four flat surfaces and lists the frames that show a
 * surface. The window comes from the model's extent or its last frame, so that one must be set
 * before `dfos` runs.
 */
#include "model/outlines.hpp"

namespace beamlay {
namespace {

/// The gap between the layout's extent and its outline, as a fraction of the extent.
constexpr double kOutlineMargin = 0.001;
constexpr std::size_t kMostFramesPerSurface = 8;

/// The sine and cosine are given because they must be exact.
struct Side {
  std::string_view name;
  double ag, sin_ag, cos_ag;
  Point from, to;
};

std::array<Side, 4> sides_of(const Window& w) {
  return {{{"bottom", 1.5 * kPi, -1., 0., {w.x2, w.y1}, {w.x1, w.y1}},
           {"left", kPi, 0., -1., {w.x1, w.y2}, {w.x1, w.y1}},
           {"top", 0.5 * kPi, 1., 0., {w.x1, w.y2}, {w.x2, w.y2}},
           {"right", 0., 0., 1., {w.x2, w.y1}, {w.x2, w.y2}}}};
}

// Each axis has its own margin: an extent 200 wide and 50 high grows by 0.2 left and right and by
// 0.05 above and below.
Window with_margin(const Window& w) {
  return w.grown(kOutlineMargin * std::abs(w.x2 - w.x1), kOutlineMargin * std::abs(w.y2 - w.y1));
}

void lay_along(Surface& surface, const Side& side) {
  surface.x = (side.from.x + side.to.x) / 2;
  surface.y = (side.from.y + side.to.y) / 2;
  surface.ag = side.ag;
  surface.sin_ag = side.sin_ag;
  surface.cos_ag = side.cos_ag;
  surface.rd = distance(side.from, side.to) / 2;
  surface.edge = {surface.apex(), side.from, side.to};
}

}  // namespace

void dfos(Model& model, int ifs) {
  // Settled before the loop, which advances `ifs`.
  const bool around_layout = ifs == kLayoutOutline;
  const Window window = around_layout ? with_margin(model.extent) : model.fr.back().window;
  for (const Side& side : sides_of(window)) {
    Surface& surface = model.sf(ifs++);
    lay_along(surface, side);
    if (around_layout) {
      surface.label.assign("@ ").append(side.name).append(" outside");
      surface.act = 'd';
    } else {
      surface.label.assign("@ frame ").append(i2c(model.nfrm())).append(" ").append(side.name);
    }
  }
}

// Frames are taken in rising order, so the lowest numbers fill the places first. An apex on a
// window's border counts as inside. Numbers already listed are skipped, so a repeated call adds no
// duplicates.
void set_fc(Model& model, int i1, int i2) {
  for (int isf = i1; isf <= i2; ++isf) {
    Surface& surface = model.sf(isf);
    for (int k = 1; k <= model.nfrm() && surface.frames.size() < kMostFramesPerSurface; ++k) {
      if (model.fr(k).window.contains(surface.apex()) && !surface.in_frame(k)) {
        surface.frames.push_back(k);
      }
    }
  }
}

}  // namespace beamlay
