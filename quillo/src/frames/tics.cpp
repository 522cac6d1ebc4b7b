#include "frames/tics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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
/// Lengths that differ by less than this share of their sizes are taken as equal: a few rounding
/// units.
constexpr double kFitRounding = 16. * std::numeric_limits<double>::epsilon();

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

/// How far neighbouring labels of a linear axis may reach towards one another, for the spacing of
/// each round interval tried. Their gap is the spacing less that reach, and the gap that the first
/// interval leaves between labels of four digits holds for the wider ones too:
///   room(S) = S − max(min(D, S₀) − E₄, g) = (S − S₀) + min(E₄ + max(S₀ − D, 0), S₀ − g)
/// with the label distance D, the first spacing S₀, the reach E₄ of four digits and the least gap
/// g. In the second form the room is E₄ itself where S₀ ≤ D, so that labels that reach exactly as
/// far as four digits fit whatever the rounding of the lengths.
class LabelRoom {
 public:
  LabelRoom(const TicRules& rules, double first_spacing)
      : first_spacing_(first_spacing),
        first_room_(
            std::min(rules.four_digit_extent + std::max(first_spacing - rules.label_distance, 0.),
                     first_spacing - rules.least_gap)) {}

  double at(double spacing) const { return spacing - first_spacing_ + first_room_; }

 private:
  double first_spacing_;
  double first_room_;
};

/// Whether two neighbouring labels of a linear axis reach further towards one another than `room`
/// by more than rounding.
bool reach_beyond(const Tics& tics, const TicRules& rules, double room) {
  if (!rules.label_reach) return false;
  std::optional<LabelReach> previous;
  for (const Tic& tic : tics.tics) {
    if (!tic.label) continue;
    const LabelReach reach = rules.label_reach(tic.label->markup);
    if (previous) {
      const double together = previous->after + reach.before;
      if (together - room > kFitRounding * (together + std::abs(room))) return true;
    }
    previous = reach;
  }
  return false;
}

/// Whether two neighbouring labels leave less than `gap` between them. The labels between the
/// powers of ten of a logarithmic axis are smaller.
bool crowded(const Tics& tics, const TicRules& rules, double gap, bool linear = true) {
  if (!rules.label_reach) return false;
  std::optional<std::pair<double, LabelReach>> previous;  // Its place and reach.
  for (const Tic& tic : tics.tics) {
    if (!tic.label) continue;
    const double share = linear || tic.major ? 1. : kMultipleLabelSize;
    const LabelReach reach = rules.label_reach(tic.label->markup);
    const LabelReach scaled{share * reach.before, share * reach.after};
    if (previous && tic.along - previous->first - previous->second.after - scaled.before < gap) {
      return true;
    }
    previous = {tic.along, scaled};
  }
  return false;
}

std::size_t label_count(const Tics& tics) {
  return static_cast<std::size_t>(
      std::ranges::count_if(tics.tics, [](const Tic& tic) { return tic.label.has_value(); }));
}

/// `tics` with only every `stride`-th label, from the first.
Tics every_so_many_labels(Tics tics, std::size_t stride) {
  std::size_t count = 0;
  for (Tic& tic : tics.tics) {
    if (tic.label && count++ % stride != 0) tic.label.reset();
  }
  return tics;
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
  // Labels of up to four digits keep their places, also where the round intervals have put them
  // closer than the label distance.
  const LabelRoom room(rules, steps.per_label * tics.spacing);
  // The widest labels that leave at least two on the axis without running into one another.
  std::optional<Tics> two_that_fit;
  Tics crowded_tics;
  // Fewer than two labels are never crowded, so this ends.
  while (reach_beyond(tics, rules, room.at(steps.per_label * tics.spacing))) {
    if (label_count(tics) >= 2 && !crowded(tics, rules, rules.least_gap)) two_that_fit = tics;
    crowded_tics = std::move(tics);
    steps = steps.wider();
    tics = placed_linear_tics(scale, steps, exponent, rules);
  }
  if (label_count(tics) >= 2) return tics;
  if (two_that_fit) return two_that_fit;
  // Where the next round interval leaves fewer than two, every second, third or further label of
  // those that ran together, from the first, can still leave two apart.
  for (std::size_t stride = 2; stride < label_count(crowded_tics); ++stride) {
    Tics thinned = every_so_many_labels(crowded_tics, stride);
    if (label_count(thinned) >= 2 && !crowded(thinned, rules, rules.least_gap)) return thinned;
  }
  // A lone label still tells the magnitude: the first of those that ran together.
  if (label_count(tics) == 0 && label_count(crowded_tics) > 0) {
    return every_so_many_labels(crowded_tics, label_count(crowded_tics));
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

/// The label of a power of ten: as a power from `threshold` on, else as a number.
TicLabel decade_label(double decade, double threshold) {
  const std::string exponent = fixed_point(decade, 0.);
  if (std::abs(decade) >= threshold) return {"10^{" + exponent + "}", "1E" + exponent};
  const std::string text = fixed_point(std::pow(10., decade), -decade);
  return {text, text};
}

/// The label of `multiple` times ten to the `decade`, between two powers of ten.
TicLabel multiple_label(int multiple, double decade) {
  const std::string digit = fixed_point(multiple, 0.);
  return {digit, digit + "E" + fixed_point(decade, 0.)};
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

/// Which tics of a logarithmic axis get labels.
struct LogarithmicLabelling {
  std::string_view multiples;  ///< The multiples between powers of ten, as digits.
  double decades;  ///< The powers of ten whose exponents are multiples of this get labels,
  int stride = 1;  ///< but of these only every so many, counted from the first on the axis.
  /// When given, the place with this index alone gets a label.
  std::optional<std::size_t> lone{};
};

Tics labelled_logarithmic_tics(const AxisScale& scale, const TicRules& rules,
                               const std::vector<LogarithmicPlace>& places,
                               const LogarithmicLabelling& labelling) {
  const auto is_labelled_decade = [&](const LogarithmicPlace& place) {
    return place.multiple == 1 && rules.may_label(place.along) &&
           is_multiple(place.decade, labelling.decades);
  };
  const auto first_decade = std::ranges::find_if(places, is_labelled_decade);
  const auto label_of = [&](std::size_t index) -> std::optional<TicLabel> {
    const LogarithmicPlace& place = places[index];
    if (!rules.may_label(place.along)) return std::nullopt;
    if (labelling.lone) {
      if (index != *labelling.lone) return std::nullopt;
    } else if (place.multiple > 1) {
      if (labelling.multiples.find(static_cast<char>('0' + place.multiple)) ==
          std::string_view::npos) {
        return std::nullopt;
      }
    } else if (!is_labelled_decade(place) ||
               !is_multiple((place.decade - first_decade->decade) / labelling.decades,
                            labelling.stride)) {
      return std::nullopt;
    }
    return place.multiple > 1 ? multiple_label(place.multiple, place.decade)
                              : decade_label(place.decade, rules.exponent_threshold);
  };

  std::vector<std::optional<TicLabel>> labels;
  for (std::size_t i = 0; i < places.size(); ++i) labels.push_back(label_of(i));
  // Without a labelled power of ten the multiples alone would not tell the magnitude: they then
  // read as whole values, with a common power of ten as on a linear axis.
  bool has_decade = false;
  bool has_label = false;
  for (std::size_t i = 0; i < places.size(); ++i) {
    has_label = has_label || labels[i];
    has_decade = has_decade || (labels[i] && places[i].multiple == 1);
  }
  const bool whole_values = has_label && !has_decade;
  Tics result{.spacing = std::abs(scale.slope()),
              .exponent = whole_values ? common_exponent(std::max(scale.vbeg, scale.vend),
                                                         rules.exponent_threshold)
                                       : 0};
  for (std::size_t i = 0; i < places.size(); ++i) {
    const LogarithmicPlace& place = places[i];
    std::optional<TicLabel> label = std::move(labels[i]);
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

/// The place that gets a label when no other has one: a power of ten, else the roundest multiple,
/// the first on the axis among equals.
std::optional<std::size_t> lone_place(const std::vector<LogarithmicPlace>& places,
                                      const TicRules& rules) {
  // By multiple: the first set of labelled multiples that holds it.
  constexpr std::array<int, 10> kRoundness = {0, 0, 1, 2, 3, 1, 3, 2, 3, 4};
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!rules.may_label(places[i].along)) continue;
    if (!best || kRoundness[places[i].multiple] < kRoundness[places[*best].multiple]) best = i;
  }
  return best;
}

Tics logarithmic_tics(const AxisScale& scale, const TicRules& rules) {
  const std::vector<LogarithmicPlace> places =
      logarithmic_places(scale, rules.mark_distance / std::abs(scale.slope()));
  const double label_distance = rules.label_distance / std::abs(scale.slope());
  std::size_t set = labelled_multiples(label_distance);
  LogarithmicLabelling labelling{kLabelledMultiples[set], std::ceil(label_distance)};
  Tics tics = labelled_logarithmic_tics(scale, rules, places, labelling);
  const auto labelled_decades = [](const Tics& tics) {
    return std::ranges::count_if(tics.tics, [](const Tic& tic) { return tic.major && tic.label; });
  };
  const auto thinned = [&] {
    if (set + 1 < kLabelledMultiples.size()) {
      labelling.multiples = kLabelledMultiples[++set];
    } else {
      ++labelling.stride;
    }
    tics = labelled_logarithmic_tics(scale, rules, places, labelling);
  };
  if (labelled_decades(tics) == 0) {
    // Whole values are wider than the single digits that the sets are made for.
    const double gap = std::max(rules.label_distance - rules.four_digit_extent, rules.least_gap);
    while (set + 1 < kLabelledMultiples.size() && crowded(tics, rules, gap, false)) thinned();
  } else {
    // Fewer labels between the powers of ten, then fewer powers; one alone is never crowded.
    while (crowded(tics, rules, rules.least_gap, false)) thinned();
  }
  // A lone label still tells the magnitude.
  if (label_count(tics) == 0) {
    labelling.lone = lone_place(places, rules);
    if (labelling.lone) tics = labelled_logarithmic_tics(scale, rules, places, labelling);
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
