#include "charts/contour_polygons.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace quillo {
namespace {

constexpr double kRelativeTolerance = 1e-8;

/// Segment k has the ends 2k and 2k + 1.
using EndNumber = std::size_t;

std::size_t segment_of(EndNumber end) {
  return end / 2;
}

EndNumber opposite(EndNumber end) {
  return end ^ 1U;
}

ContourPoint position(std::span<const ContourSegment> segments, EndNumber end) {
  const ContourSegment& segment = segments[segment_of(end)];
  return end % 2 == 0 ? segment.first : segment.second;
}

/// One direction of the grid, cut into strips at its lines.
class GridAxis {
 public:
  explicit GridAxis(const std::vector<double>& lines)
      : begin_(lines.front()),
        end_(lines.back()),
        tolerance_(std::abs(end_ - begin_) * kRelativeTolerance),
        sorted_lines_(lines) {
    std::ranges::sort(sorted_lines_);
  }

  bool meet(double a, double b) const { return std::abs(a - b) < tolerance_; }

  /// Which of two coordinates, 0 or 1, lies on the first line or else on the last.
  std::optional<std::size_t> on_border(double a, double b) const {
    for (const double border : {begin_, end_}) {
      if (meet(a, border)) return 0;
      if (meet(b, border)) return 1;
    }
    return {};
  }

  std::size_t strips() const { return sorted_lines_.size() + 1; }

  std::size_t strip_of(double value) const {
    return std::ranges::upper_bound(sorted_lines_, value) - sorted_lines_.begin();
  }

  /// The first and last strip with values that meet `value`; twice the tolerance covers rounding.
  std::pair<std::size_t, std::size_t> strips_near(double value) const {
    return {strip_of(value - 2. * tolerance_), strip_of(value + 2. * tolerance_)};
  }

 private:
  double begin_;
  double end_;
  double tolerance_;
  std::vector<double> sorted_lines_;
};

/// The segment ends sorted by grid cell. A cell holds only a few whatever the grid's spacing, and
/// cells that are neighbours in a row are neighbours in memory.
class EndIndex {
 public:
  EndIndex(std::span<const ContourSegment> segments, const GridAxis& x, const GridAxis& y)
      : columns_(x.strips()), cell_start_(columns_ * y.strips() + 1), ends_(2 * segments.size()) {
    const auto cell_of = [&](EndNumber end) {
      const ContourPoint point = position(segments, end);
      return y.strip_of(point.y) * columns_ + x.strip_of(point.x);
    };
    // A counting sort: each cell's entry first marks its end and is then counted down to its start.
    for (EndNumber end = 0; end < ends_.size(); ++end) ++cell_start_[cell_of(end)];
    std::partial_sum(cell_start_.begin(), cell_start_.end(), cell_start_.begin());
    for (EndNumber end = 0; end < ends_.size(); ++end) ends_[--cell_start_[cell_of(end)]] = end;
  }

  std::span<const EndNumber> ends_in(std::size_t row, std::size_t first_column,
                                     std::size_t last_column) const {
    const std::size_t begin = cell_start_[row * columns_ + first_column];
    const std::size_t end = cell_start_[row * columns_ + last_column + 1];
    return std::span(ends_).subspan(begin, end - begin);
  }

 private:
  std::size_t columns_;
  std::vector<std::size_t> cell_start_;  ///< Where each cell begins in `ends_`.
  std::vector<EndNumber> ends_;
};

class SegmentJoiner {
 public:
  SegmentJoiner(std::span<const ContourSegment> segments, const ContourGrid& grid)
      : segments_(segments),
        x_(grid.x),
        y_(grid.y),
        index_(segments, x_, y_),
        used_(segments.size()) {}

  bool used(std::size_t segment) const { return used_[segment]; }

  std::optional<EndNumber> end_on_border(std::size_t segment) const {
    const auto& [first, second] = segments_[segment];
    auto which = x_.on_border(first.x, second.x);
    if (!which) which = y_.on_border(first.y, second.y);
    if (!which) return {};
    return 2 * segment + *which;
  }

  /// Uses up the segments of the polygon that begins at `start`. Valid until the next call.
  std::span<const double> polygon_from(EndNumber start) {
    xy_.clear();
    append(start);
    use(start);
    EndNumber search_from = 0;
    while (const std::optional<EndNumber> next = continuation(search_from)) {
      use(*next);
      search_from = *next;
    }
    return xy_;
  }

 private:
  void append(EndNumber end) {
    const ContourPoint point = position(segments_, end);
    xy_.push_back(point.x);
    xy_.push_back(point.y);
  }

  /// Runs along a segment from its end `entry` to the other.
  void use(EndNumber entry) {
    used_[segment_of(entry)] = true;
    append(opposite(entry));
  }

  /// Of the unused ends that meet the polygon's last point, the first from `search_from` on, or
  /// else the first of all.
  std::optional<EndNumber> continuation(EndNumber search_from) const {
    const ContourPoint last{xy_[xy_.size() - 2], xy_.back()};
    const auto rank = [&](EndNumber end) { return std::pair(end < search_from, end); };
    const auto [first_column, last_column] = x_.strips_near(last.x);
    const auto [first_row, last_row] = y_.strips_near(last.y);
    std::optional<EndNumber> best;
    for (std::size_t row = first_row; row <= last_row; ++row) {
      for (const EndNumber end : index_.ends_in(row, first_column, last_column)) {
        if (is_open_at(end, last) && (!best || rank(end) < rank(*best))) best = end;
      }
    }
    return best;
  }

  bool is_open_at(EndNumber end, ContourPoint point) const {
    if (used_[segment_of(end)]) return false;
    const ContourPoint own = position(segments_, end);
    return x_.meet(own.x, point.x) && y_.meet(own.y, point.y);
  }

  std::span<const ContourSegment> segments_;
  GridAxis x_;
  GridAxis y_;
  EndIndex index_;
  std::vector<bool> used_;  ///< Per segment: it is part of a polygon.
  std::vector<double> xy_;  ///< The polygon being built.
};

}  // namespace

void join_segments(std::span<const ContourSegment> segments, const ContourGrid& grid,
                   const PolygonSink& sink) {
  if (segments.empty()) return;
  SegmentJoiner joiner(segments, grid);
  for (std::size_t segment = 0; segment < segments.size(); ++segment) {
    if (joiner.used(segment)) continue;
    if (const auto end = joiner.end_on_border(segment)) sink(joiner.polygon_from(*end));
  }
  for (std::size_t segment = 0; segment < segments.size(); ++segment) {
    if (!joiner.used(segment)) sink(joiner.polygon_from(2 * segment));
  }
}

}  // namespace quillo
