// Figures that reach beyond what an interpreter takes.
#pragma once

#include <array>
#include <optional>

#include "document/line_writer.hpp"
#include "frames/placement.hpp"

namespace quillo {

/// A point on the page in internal units.
using PagePoint = std::array<double, 2>;

/// Whether the interpreter takes `p` in a figure other than a line; `i_unit` is the internal unit
/// in mm.
bool is_within_reach(PagePoint p, double i_unit);

/// Whether a figure that `mapping` places is drawn from the page's origin, its points given on the
/// page: where its origin, or the stored point that gives it, lies beyond reach. A rotation, a
/// shear or a scale there would not come back exactly in the interpreter's single precision, and
/// neither would the moves of a composite group; so the figure keeps its digits, and what follows
/// keeps its place.
bool is_placed_beyond_reach(const std::optional<PageMapping>& mapping, double i_unit);

/// What a figure is written under: `transformation`, or with `on_page` nothing at all but, where
/// the figure is `joined` to a composite group whose origin lies where its last piece was placed,
/// a move back to the page's origin. At a stored point, which only the interpreter knows, the
/// figure is then written from that point: a translation to it, which a piece that does not `end`
/// the path undoes by restoring the matrix. None leaves anything else to undo.
std::optional<Transformation> written_transformation(
    const std::optional<Transformation>& transformation, const std::optional<PageMapping>& mapping,
    bool on_page, bool joined, bool ends);

/// Where the points of a figure given on the page are written from: the page's origin, or the
/// stored point at which `mapping` places the figure.
std::array<double, 2> written_origin(const PageMapping& mapping);

/// An interpreter takes lines to any distance, but it moves what lies beyond its device coordinates
/// onto their limit point by point, which bends a line that passes near the page. This path keeps
/// its points within reach: what lies beyond is moved onto the edge of a square about the page,
/// line by line, so that the path still encloses on the page what it did. Its points are given and
/// written on the page, so that they keep their digits however far off the figure's origin lies:
/// the figure is drawn from the origin of the page (see `page_transformation`).
class ReachablePath {
 public:
  /// `i_unit` is the internal unit in mm; the points are written less `origin`.
  ReachablePath(LineWriter& out, double i_unit, PagePoint origin = {});

  /// The half side of the square, in internal units.
  double reach() const { return reach_; }

  /// Begins the path at `p` with `move`: by default M, which within a composite group joins it to
  /// the group's path.
  void begin(PagePoint p, const char* move = "M");
  /// Draws a line to `p` from the path's last point.
  void line_to(PagePoint p);

  /// Where the line from `from` to `to` lies within the square: from and to which fraction of its
  /// length; none where it passes by.
  std::optional<std::array<double, 2>> part_within(PagePoint from, PagePoint to) const;

 private:
  void write(PagePoint p, const char* operator_name);

  LineWriter& out_;
  double reach_;
  PagePoint origin_;
  PagePoint last_{};     ///< As given.
  PagePoint written_{};  ///< As written, on the page.
};

/// Beyond some distance an arc's device coordinates overflow, and an interpreter gives up. So an
/// arc that reaches that far is drawn as lines: close to the arc near the page, and across the
/// pieces that lie so far off that no line across them comes near it.
class ArcAsLines {
 public:
  /// The circle about `centre` of `radius`, in the figure's internal units, which `mapping` puts
  /// on the page.
  ArcAsLines(const PageMapping& mapping, std::array<double, 2> centre, double radius,
             double i_unit);

  /// Whether the arc from `a1` to `a2` (radians) lies within reach, where the interpreter draws it.
  bool within_reach(double a1, double a2) const;

  /// Adds the arc from `a1` to `a2` to `path`. It begins the path, or draws a line to the arc's
  /// start when `joined`.
  void write(ReachablePath& path, double a1, double a2, bool joined) const;

  PagePoint point_at(double angle) const { return at_offset(angle - anchor_angle_); }

 private:
  /// A piece of the arc on the page. Every point of it, and of the line across it, lies within half
  /// its length of its middle.
  struct Piece {
    PagePoint middle;
    double length;
  };

  /// The point at `offset` radians from the anchor. A circle so large that a point near the page
  /// is the small difference of its centre and its radius is measured from a point of it near the
  /// page, the anchor, which is computed in twice the digits; the offsets of its points there are
  /// small, and so are the angles between them.
  PagePoint at_offset(double offset) const;
  Piece piece_of(double t1, double t2) const;
  bool within_reach(double t1, double t2, int depth) const;
  void write_piece(ReachablePath& path, double t1, double t2, int depth) const;

  const PageMapping& mapping_;
  double radius_;
  double reach_;      ///< In internal units.
  double tolerance_;  ///< In internal units.
  PagePoint centre_;  ///< On the page.
  bool anchored_ = false;
  double anchor_angle_ = 0.;  ///< In the figure's coordinates.
  PagePoint anchor_{};        ///< On the page.
  /// Where the figure's unit vectors along the anchor's radius and across it go on the page.
  PagePoint along_{}, across_{};
};

}  // namespace quillo
