#include "frames/grid_positions.hpp"

#include <algorithm>
#include <cmath>

#include "tessra/free_form.hpp"

namespace quillo {
namespace {

/// The share of the frame along each edge that stays free of lines.
constexpr double kEdgeMargin = 1e-4;
constexpr int kMostSteps = 1'000'000;

/// Each position is the one before times `factor` plus `step`; a single value stands still.
struct Progression {
  double start;
  double factor = 1.;
  double step = 0.;
};

std::optional<Progression> parse_item(std::string_view item) {
  const std::size_t colon = item.find(':');
  const auto start = tessra::parse_real(item.substr(0, colon));
  if (!start) return std::nullopt;
  if (colon == std::string_view::npos) return Progression{*start};

  // Whatever follows the colon is the operator, even a digit.
  const std::string_view rule = item.substr(colon + 1);
  const auto number = rule.empty() ? std::nullopt : tessra::parse_real(rule.substr(1));
  if (!number) return std::nullopt;
  switch (rule.front()) {
    case '-':
      return Progression{.start = *start, .step = -*number};
    case '*':
      return Progression{.start = *start, .factor = *number};
    case '/':
      return Progression{.start = *start, .factor = 1. / *number};
    default:
      return Progression{.start = *start, .step = *number};
  }
}

/// Counted from the lower end, where a logarithmic frame needs the precision.
double frame_position(double value, const GridRange& range) {
  const double value_at_low = range.begin < range.end ? range.gbeg : range.gend;
  const double ratio = (range.end - range.begin) / (range.gend - range.gbeg);
  return std::min(range.begin, range.end) + (value - value_at_low) * ratio;
}

struct Interval {
  double low, high;
};

Interval drawing_interval(const GridRange& range) {
  const auto [low, high] = std::minmax(range.begin, range.end);
  if (range.linear) {
    const double margin = kEdgeMargin * (high - low);
    return {low + margin, high - margin};
  }
  const double margin = std::pow(high / low, kEdgeMargin);
  return {low * margin, high / margin};
}

}  // namespace

std::optional<std::vector<double>> grid_positions(std::string_view item, const GridRange& range) {
  const std::optional<Progression> progression = parse_item(item);
  if (!progression) return std::nullopt;

  const auto [low, high] = drawing_interval(range);
  std::vector<double> positions;
  double position = frame_position(progression->start, range);
  for (int steps = 0; steps < kMostSteps; ++steps) {
    if (low < position && position < high) positions.push_back(position);
    const double next = position * progression->factor + progression->step;
    const bool goes_on = (next > position && next < high) || (next < position && next > low);
    if (!goes_on) return positions;
    position = next;
  }
  return std::nullopt;
}

}  // namespace quillo
