#include "frames/tics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "tessra/number_text.hpp"

// Tic numbers and intervals are whole numbers held in doubles: with a narrow range far from zero,
// or a very large distance, they outgrow an int.

namespace quillo {
namespace {

constexpr double kMostTics = 1e5;
constexpr double kLargestExactTicNumber = 1e15;
/// Keeps a power of ten from falling into the decade below or above it by rounding.
constexpr double kDecadeSlack = 1e-6;
constexpr double kMagnitudeSlack = 1e-5;
/// With tic marks this close, in decades, the multiples 2 to 9 of a power of ten get marks.
constexpr double kMultiplesDistance = 0.05;

bool is_multiple(double number, double interval) {
  return std::fmod(number, interval) == 0.;
}

std::string fixed_point(double value, double decimals) {
  return tessra::r2c(value,
                     decimals > 0. ? "F." + tessra::i2c(static_cast<int>(decimals), "I") : "F");
}

/// The steps of a linear scale.
struct LinearSteps {
  double step;         ///< Between two tics, in values.
  double per_major;    ///< Tics from one major tic to the next.
  double per_label;    ///< Tics from one label to the next.
  double wide_majors;  ///< Major intervals between labels next after 1 and 2: 4 or 5.

  /// Labels one round interval further apart: 1, 2 and 4 or 5 major intervals, then ten times
  /// these.
  LinearSteps wider() const {
    const double majors = per_label / per_major;
    for (double decade = 1.;; decade *= 10.) {
      for (const double multiple : {1., 2., wide_majors}) {
        if (multiple * decade > majors) {
          return {step, per_major, multiple * decade * per_major, wide_majors};
        }
      }
    }
  }
};

/// Tics every 2, 5 or 10 of a decade and labels on 1, 2 or 5 of one, as close as the distances
/// allow.
LinearSteps linear_steps(double label_distance, double mark_distance) {
  const double decade = std::pow(10., std::floor(std::log10(mark_distance)));
  const double mantissa = mark_distance / decade;
  const int multiple = mantissa > 5. ? 10 : mantissa > 2. ? 5 : 2;
  const double step = multiple * decade;
  const double per_major = multiple == 5 ? 2. : 5.;
  const double wide_majors = multiple == 10 ? 4. : 5.;
  double majors_per_label = std::ceil(label_distance / (per_major * step));
  if (majors_per_label > 2.) majors_per_label = wide_majors;
  return {step, per_major, majors_per_label * per_major, wide_majors};
}

/// The power of ten that is taken out of the labels of a linear axis.
int common_exponent(double magnitude, double threshold) {
  const double digits = std::ceil(std::log10(magnitude) - kMagnitudeSlack);
  const bool wanted = digits > threshold || digits <= -threshold;
  return wanted ? static_cast<int>(digits) - 1 : 0;
}

Tics placed_linear_tics(const AxisScale& scale, const LinearSteps& steps, int exponent,
                        const TicRules& rules) {
  const auto [step, per_major, per_label, wide_majors] = steps;
  Tics result{.spacing = step * std::abs(scale.slope()), .exponent = exponent};
  const double factor = std::pow(10., exponent);
  const double decimals = exponent - std::floor(std::log10(per_label * step) + kDecadeSlack);
  const double direction = std::copysign(1., scale.span());
  const double start = (scale.vbeg - scale.tolerance() / scale.slope()) / step;
  for (double i = direction > 0. ? std::ceil(start) : std::floor(start);; i += direction) {
    Tic tic{scale.along(i * step), is_multiple(i, per_major)};
    if (tic.along > scale.length + scale.tolerance()) return result;
    if (is_multiple(i, per_label) && rules.may_label(tic.along)) {
      const std::string text = fixed_point(i * step / factor, decimals);
      tic.label = TicLabel{text, text};
    }
    result.tics.push_back(std::move(tic));
  }
}

/// Whether two neighbouring labels leave less than the least gap between them. Their size is
/// `size_share` of the size that `label_extent` measures.
bool crowded(const Tics& tics, const TicRules& rules, double size_share = 1.) {
  if (!rules.label_extent) return false;
  std::optional<std::pair<double, double>> previous;  // Its place and extent.
  for (const Tic& tic : tics.tics) {
    if (!tic.label) continue;
    const double extent = size_share * rules.label_extent(tic.label->markup);
    if (previous && std::abs(tic.along - previous->first) <
                        0.5 * (previous->second + extent) + rules.label_gap) {
      return true;
    }
    previous = {tic.along, extent};
  }
  return false;
}

std::optional<Tics> linear_tics(const AxisScale& scale, const TicRules& rules) {
  const double slope = std::abs(scale.slope());
  LinearSteps steps = linear_steps(rules.label_distance / slope, rules.mark_distance / slope);
  if (!std::isfinite(steps.step * steps.per_label) ||
      scale.magnitude() / steps.step > kLargestExactTicNumber) {
    return std::nullopt;
  }

  const int exponent = common_exponent(scale.magnitude(), rules.exponent_threshold);
  Tics tics = placed_linear_tics(scale, steps, exponent, rules);
  // Fewer than two labels are never crowded, so this ends.
  while (crowded(tics, rules)) {
    steps = steps.wider();
    tics = placed_linear_tics(scale, steps, exponent, rules);
  }
  return tics;
}

/// The multiples of a power of ten that get labels, from the most to none.
constexpr std::array<std::string_view, 5> kLabelledMultiples = {"23456789", "23468", "2357", "25",
                                                                ""};

/// The most multiples that get labels when labels may be `distance` decades apart.
std::size_t labelled_multiples(double distance) {
  if (distance < 0.05) return 0;
  if (distance < 0.1) return 1;
  if (distance < 0.15) return 2;
  if (distance < 0.3) return 3;
  return 4;
}

std::optional<TicLabel> logarithmic_label(int multiple, double decade, double distance,
                                          std::string_view labelled, double threshold) {
  const std::string exponent = fixed_point(decade, 0.);
  if (multiple > 1) {
    const std::string digit = fixed_point(multiple, 0.);
    if (labelled.find(digit) == std::string_view::npos) return std::nullopt;
    return TicLabel{digit, digit + "E" + exponent};
  }
  if (!is_multiple(decade, std::ceil(distance))) return std::nullopt;
  if (std::abs(decade) >= threshold) {
    return TicLabel{"10^{" + exponent + "}", "1E" + exponent};
  }
  const std::string text = fixed_point(std::pow(10., decade), -decade);
  return TicLabel{text, text};
}

/// A tic of a logarithmic axis: `multiple` times ten to the `decade`.
struct LogarithmicPlace {
  double along;
  int multiple;
  double decade;
};

std::vector<LogarithmicPlace> logarithmic_places(const AxisScale& scale, double mark_distance) {
  const int multiples = mark_distance <= kMultiplesDistance ? 9 : 1;
  const bool rising = scale.span() > 0.;
  const double stride = std::copysign(std::ceil(mark_distance), scale.span());
  const double begin = std::log10(scale.vbeg);

  std::vector<LogarithmicPlace> places;
  for (double decade = rising ? std::floor(begin) : std::ceil(begin);; decade += stride) {
    for (int i = 0; i < multiples; ++i) {
      const int multiple = rising ? i + 1 : multiples - i;
      const double along = scale.along(decade + std::log10(multiple));
      if (along <= -scale.tolerance()) continue;
      if (along > scale.length + scale.tolerance()) return places;
      places.push_back({along, multiple, decade});
    }
  }
}

/// The tics at `places` with labels on the multiples in `labelled`.
Tics labelled_logarithmic_tics(const AxisScale& scale, const TicRules& rules,
                               const std::vector<LogarithmicPlace>& places,
                               std::string_view labelled) {
  const double label_distance = rules.label_distance / std::abs(scale.slope());
  const auto label_of = [&](const LogarithmicPlace& place) -> std::optional<TicLabel> {
    if (!rules.may_label(place.along)) return std::nullopt;
    return logarithmic_label(place.multiple, place.decade, label_distance, labelled,
                             rules.exponent_threshold);
  };

  // Without a labelled power of ten the multiples alone would not tell the magnitude: they then
  // read as whole values, with a common power of ten as on a linear axis.
  const auto has_label = [&](const LogarithmicPlace& place) { return label_of(place).has_value(); };
  const bool whole_values = std::ranges::none_of(places,
                                                 [&](const LogarithmicPlace& place) {
                                                   return place.multiple == 1 && has_label(place);
                                                 }) &&
                            std::ranges::any_of(places, has_label);
  Tics result{.spacing = std::abs(scale.slope()),
              .exponent = whole_values ? common_exponent(std::max(scale.vbeg, scale.vend),
                                                         rules.exponent_threshold)
                                       : 0};
  for (const LogarithmicPlace& place : places) {
    std::optional<TicLabel> label = label_of(place);
    if (label && whole_values) {
      const double decimals = result.exponent - place.decade;
      const std::string text =
          fixed_point(place.multiple * std::pow(10., place.decade - result.exponent), decimals);
      label = TicLabel{text, text};
    }
    result.tics.push_back({place.along, place.multiple == 1, std::move(label)});
  }
  return result;
}

Tics logarithmic_tics(const AxisScale& scale, const TicRules& rules) {
  const std::vector<LogarithmicPlace> places =
      logarithmic_places(scale, rules.mark_distance / std::abs(scale.slope()));
  std::size_t set = labelled_multiples(rules.label_distance / std::abs(scale.slope()));
  Tics tics = labelled_logarithmic_tics(scale, rules, places, kLabelledMultiples[set]);
  // Whole values are wider than the single digits that the sets are made for.
  const auto whole_values = [](const Tics& tics) {
    return std::ranges::none_of(tics.tics, [](const Tic& tic) { return tic.major && tic.label; });
  };
  while (whole_values(tics) && set + 1 < kLabelledMultiples.size() &&
         crowded(tics, rules, kMultipleLabelSize)) {
    tics = labelled_logarithmic_tics(scale, rules, places, kLabelledMultiples[++set]);
  }
  return tics;
}

}  // namespace

double AxisScale::scale_value(double value) const {
  return linear ? value : std::log10(value);
}

double AxisScale::magnitude() const {
  return std::max(std::abs(scale_value(vbeg)), std::abs(scale_value(vend)));
}

bool AxisScale::contains(double value) const {
  return std::min(vbeg, vend) <= value && value <= std::max(vbeg, vend);
}

std::optional<Tics> choose_tics(const AxisScale& scale, const TicRules& rules) {
  if (!scale.linear) return logarithmic_tics(scale, rules);
  if (scale.length / rules.mark_distance > kMostTics) return std::nullopt;
  return linear_tics(scale, rules);
}

}  // namespace quillo
