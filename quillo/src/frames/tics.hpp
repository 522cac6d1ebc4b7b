// Where the tics of an axis stand and what their labels read.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

/// The values along an axis. "Scale values" are the values themselves on a linear axis and their
/// decimal logarithms on a logarithmic one.
struct AxisScale {
  double length = 0.;  ///< In length units.
  double vbeg = 0.;    ///< The value at the begin.
  double vend = 0.;    ///< The value at the end.
  bool linear = true;

  double scale_value(double value) const;
  /// The change of the scale value from begin to end.
  double span() const { return scale_value(vend) - scale_value(vbeg); }
  /// The largest magnitude of a scale value.
  double magnitude() const;
  /// Length per unit of the scale value; negative on a falling axis.
  double slope() const { return length / span(); }
  /// The distance of a scale value from the begin.
  double along(double scaled) const { return (scaled - scale_value(vbeg)) * slope(); }
  /// How far beyond an end a tic may lie and still count as on the axis.
  double tolerance() const { return 1e-6 * length; }
  bool contains(double value) const;
};

/// The labels of the multiples between powers of ten on a logarithmic axis are this much smaller.
inline constexpr double kMultipleLabelSize = 0.8;

struct LabelReach {
  double before = 0., after = 0.;
};

struct TicRules {
  /// Length between labels that they ask for: a linear axis keeps it up to two major intervals.
  double label_distance;
  double mark_distance;    ///< Least length between tic marks.
  int exponent_threshold;  ///< The decade from which labels use powers of ten.
  /// Labels stand only between these distances from the begin, so that they can keep clear of the
  /// ends of an axis.
  double labels_after = -std::numeric_limits<double>::infinity();
  double labels_before = std::numeric_limits<double>::infinity();

  /// How far a label reaches along the axis from its tic, in length units: towards the begin and
  /// towards the end. Default: labels take no room.
  std::function<LabelReach(std::string_view markup)> label_reach{};
  /// The least gap between the ink of neighbouring labels.
  double least_gap = 0.;
  /// How far labels of four digits reach; the label distance is meant for these, and wider labels
  /// keep the gap that it leaves between them.
  double four_digit_extent = 0.;

  bool may_label(double along) const { return labels_after < along && along < labels_before; }
};

struct TicLabel {
  std::string markup;
  std::string number;  ///< The same value in a form that a grid's position list takes.
};

struct Tic {
  double along;  ///< Distance from the begin of the axis.
  bool major;    ///< On a logarithmic axis: a power of ten.
  std::optional<TicLabel> label{};
};

struct Tics {
  std::vector<Tic> tics{};  ///< From the begin of the axis to its end.
  double spacing = 0.;      ///< Length between two tics, or of a decade on a logarithmic axis.
  int exponent = 0;         ///< The labels are in units of this power of ten.
};

/// The automatic tics of an axis; none when there would be absurdly many, or when they lie closer
/// together than the precision of the values.
std::optional<Tics> choose_tics(const AxisScale& scale, const TicRules& rules);

}  // namespace quillo
