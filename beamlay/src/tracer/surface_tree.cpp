#include "tracer/surface_tree.hpp"

namespace beamlay {
namespace {

/// Widens a box, in proportion to its coordinates, by far more than a hit's rounding errors.
constexpr double kRoundingMargin = 1e-9;

Window box_around(const Surface& surface, double margin) {
  // The sagitta lies between c rd² / 2 and c rd², and within the half aperture.
  const double depth = std::clamp(surface.c.t * surface.rd, -1., 1.) * surface.rd;
  const Point centre = surface.to_layout({depth / 2, 0.});
  margin += kRoundingMargin * (std::abs(surface.x) + std::abs(surface.y) + std::abs(surface.rd));
  const double dx = std::abs(depth / 2 * surface.cos_ag) + std::abs(surface.rd * surface.sin_ag);
  const double dy = std::abs(depth / 2 * surface.sin_ag) + std::abs(surface.rd * surface.cos_ag);
  return {centre.x - dx - margin, centre.y - dy - margin,  //
          centre.x + dx + margin, centre.y + dy + margin};
}

Window joined(Window a, const Window& b) {
  a.widen_to({b.x1, b.y1});
  a.widen_to({b.x2, b.y2});
  return a;
}

}  // namespace

SurfaceTree::SurfaceTree(const Model& model, double margin) {
  std::vector<Leaf> leaves;
  leaves.reserve(model.ns());
  for (int isf = 1; isf <= model.ns(); ++isf) {
    const Window box = box_around(model.sf(isf), margin);
    if (box.x1 <= box.x2 && box.y1 <= box.y2) leaves.push_back({box, model.sf(isf).apex(), isf});
  }
  nodes_.reserve(2 * leaves.size());
  // The halving moves the leaves' addresses about, which is cheaper than moving the leaves.
  std::vector<const Leaf*> order;
  order.reserve(leaves.size());
  for (const Leaf& leaf : leaves) order.push_back(&leaf);
  if (!order.empty()) build(order);
}

int SurfaceTree::build(std::span<const Leaf*> leaves) {
  const int root = static_cast<int>(nodes_.size());
  if (leaves.size() == 1) {
    nodes_.push_back({.box = leaves[0]->box, .isf = leaves[0]->isf});
    return root;
  }

  // Halve the surfaces along the direction in which they spread most.
  Window spread = kEmptyWindow;
  for (const Leaf* leaf : leaves) spread.widen_to(leaf->apex);
  const auto axis = spread.x2 - spread.x1 > spread.y2 - spread.y1 ? &Point::x : &Point::y;
  const auto half = std::ssize(leaves) / 2;
  std::ranges::nth_element(leaves, leaves.begin() + half, {},
                           [axis](const Leaf* leaf) { return leaf->apex.*axis; });

  nodes_.emplace_back();
  const int first = build(leaves.first(half));
  const int second = build(leaves.subspan(half));
  nodes_[root] = {.box = joined(nodes_[first].box, nodes_[second].box), .second = second};
  return root;
}

}  // namespace beamlay
