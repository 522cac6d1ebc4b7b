#include "tessra/phase.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tessra/call_stack.hpp"
#include "tessra/message.hpp"
#include "tessra/modulo.hpp"

namespace tessra {
namespace {

/// Phases in lines of `n1` points, and where to start; `i0` and `j0` count from 1.
/// A vector is a single line.
struct PhaseGrid {
  std::span<double> values;
  std::span<int> valid;  ///< Empty when all points are valid.
  int n1, n2;
  int i0, j0;

  [[nodiscard]] std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n1;
  }
  [[nodiscard]] double& at(int i, int j) const { return values[index(i, j)]; }
  [[nodiscard]] bool is_valid(std::size_t k) const { return valid.empty() || valid[k] == 1; }
  [[nodiscard]] bool is_valid(int i, int j) const { return is_valid(index(i, j)); }
};

/// Unwraps a grid in place: outward from the start line, and each line outward from point i0.
class Unwrapper {
 public:
  Unwrapper(const PhaseGrid& grid, double period, double offset)
      : grid_(grid), period_(period), offset_(offset) {}

  /// False when the points lay too far apart somewhere.
  bool run() {
    const int i0 = grid_.i0;
    const int j0 = grid_.j0;
    reference_ = grid_.at(i0, j0) + offset_;
    sweep_lines(j0, +1);
    continue_from(i0, j0, grid_.at(i0, std::min(j0 + 1, grid_.n2)));
    sweep_lines(j0 - 1, -1);
    return !failed_;
  }

 private:
  void continue_from(int i, int j, double value_before) {
    reference_ = grid_.at(i, j);
    slope_ = reference_ - value_before;
  }

  void sweep_lines(int first, int dj) {
    const int i0 = grid_.i0;
    line_shift_ = offset_;
    for (int j = first; 1 <= j && j <= grid_.n2; j += dj) {
      const int line_before = j == grid_.j0 ? j : j - dj;
      sweep_points(i0, +1, j, line_before);
      continue_from(i0, j, grid_.at(std::min(i0 + 1, grid_.n1), j));
      sweep_points(i0 - 1, -1, j, line_before);
      continue_from(i0, j, grid_.at(i0, line_before));
    }
  }

  void sweep_points(int first, int di, int j, int line_before) {
    double shift = line_shift_;
    double last_turns = 0.;  // Periods that the point before added to the shift.
    for (int i = first; 1 <= i && i <= grid_.n1; i += di) {
      if (!grid_.is_valid(i, j)) {
        grid_.at(i, j) = i == grid_.i0 ? reference_ : stand_in(i, i - di, j, line_before);
        last_turns = slope_ = 0.;
        continue;
      }
      const double turns = turns_needed(grid_.at(i, j) + shift);
      if (turns * last_turns > 0.) mark_failed(i, j);
      last_turns = turns;
      shift += turns * period_;
      grid_.at(i, j) += shift;
      if (i == grid_.i0) line_shift_ = shift;
      continue_from(i, j, grid_.at(i == grid_.i0 ? i : i - di, j));
    }
  }

  /// The fewest periods that bring `value` within half a period of the reference or its trend.
  [[nodiscard]] double turns_needed(double value) const {
    const double difference = value - reference_;
    const double lowest = std::min(slope_, 0.) - 0.5 * period_;
    const double highest = std::max(slope_, 0.) + 0.5 * period_;
    if (difference < lowest) return std::ceil((lowest - difference) / period_);
    if (difference > highest) return -std::ceil((difference - highest) / period_);
    return 0.;
  }

  /// The value for an invalid point: its neighbour's in the line, or failing that in the line
  /// before.
  [[nodiscard]] double stand_in(int i, int point_before, int j, int line_before) const {
    const bool along_line = grid_.is_valid(point_before, j) || j == grid_.j0 ||
                            grid_.valid[grid_.index(i, line_before)] == 0;
    return along_line ? grid_.at(point_before, j) : grid_.at(i, line_before);
  }

  void mark_failed(int i, int j) {
    failed_ = true;
    if (!grid_.valid.empty()) grid_.valid[grid_.index(i, j)] = 0;
  }

  PhaseGrid grid_;
  double period_;
  double offset_;
  double reference_ = 0.;   // What the next point is compared with.
  double slope_ = 0.;       // The last step taken.
  double line_shift_ = 0.;  // The shift of the latest valid point at i0.
  bool failed_ = false;
};

/// Why the grid cannot be unwrapped, if there is a reason.
std::optional<std::string_view> objection_to(const PhaseGrid& grid, bool mask_fits, double period,
                                             double offset) {
  if (!mask_fits) return "Mask and values for unwrapping differ in shape!";
  if (!Bounds{1, grid.n1}.contains(grid.i0) || !Bounds{1, grid.n2}.contains(grid.j0)) {
    return "Start point for unwrapping lies outside the array!";
  }
  if (period == 0. || !std::isfinite(period)) {
    return "Period for unwrapping must be finite and not zero!";
  }
  for (std::size_t k = 0; k < grid.values.size(); ++k) {
    if (grid.is_valid(k) && !std::isfinite(grid.values[k] + offset)) {
      return "Values for unwrapping must be finite!";
    }
  }
  return std::nullopt;
}

void unwrap(const PhaseGrid& grid, bool mask_fits, double period, double offset) {
  if (const auto objection = objection_to(grid, mask_fits, period, offset)) {
    msg(Level::error, *objection);
    return;
  }
  if (!grid.is_valid(grid.i0, grid.j0)) fatal("Start point for unwrapping is an invalid point!");
  if (!Unwrapper(grid, std::abs(period), offset).run()) {
    msg(Level::error, "Unwrapping failed!  Point density too low.");
  }
}

template <class Values>
Values wrapped(Values values, const WrapOptions& options) {
  for (double& value : values) value = wrap_s(value, options);
  return values;
}

}  // namespace

double wrap_s(double ph, const WrapOptions& options) {
  const double period = std::abs(options.per);
  const double shift = 0.5 * period - options.cen;
  double remainder = modulo(ph + shift, period);
  if (remainder == period) remainder = 0.;  // A tiny negative value was rounded up.
  return remainder - shift;
}

std::vector<double> wrap_v(std::span<const double> ph, const WrapOptions& options) {
  return wrapped(std::vector<double>(ph.begin(), ph.end()), options);
}

Matrix<double> wrap_m(const Matrix<double>& ph, const WrapOptions& options) {
  return wrapped(ph, options);
}

std::vector<double> unwrap_v(std::span<const double> ph, const UnwrapVectorOptions& options) {
  const CallScope scope("UNWRAP_V");
  std::vector<double> result(ph.begin(), ph.end());
  const bool mask_fits = options.valid.empty() || options.valid.size() == ph.size();
  unwrap({result, options.valid, static_cast<int>(ph.size()), 1, options.i0, 1}, mask_fits,
         options.per, options.off);
  return result;
}

Matrix<double> unwrap_m(const Matrix<double>& ph, const UnwrapMatrixOptions& options) {
  const CallScope scope("UNWRAP_M");
  Matrix<double> result = ph;
  const auto n1 = static_cast<int>(ph.bounds1().size());
  const auto n2 = static_cast<int>(ph.bounds2().size());
  Matrix<int>* const mask = options.valid;
  const bool mask_fits =
      mask == nullptr || (mask->bounds1().size() == n1 && mask->bounds2().size() == n2);
  const std::span<int> valid =
      mask != nullptr ? std::span(mask->begin(), mask->end()) : std::span<int>();
  unwrap({{result.begin(), result.end()}, valid, n1, n2, options.i0, options.j0}, mask_fits,
         options.per, options.off);
  return result;
}

}  // namespace tessra
