#include "minimum_search.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "state.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/number_text.hpp"

namespace tessra {
namespace {

constexpr double kGoldenSection = 0.381966;
constexpr double kAbsoluteTolerance = 2.220446049250313e-19;  // For a minimum at 0.
// How near an end at or close to 0 the best point lies when the end is its minimum. A relative
// margin vanishes there, the search keeps at least its absolute tolerance away from the end, and
// a function such as (x + 0.5)² cannot tell points apart that are a few rounding units from 0;
// (x + 1000)² no longer tells them apart some 1e-13 from 0.
constexpr double kMarginNearZero = 1e-12;
// The rounding of two values compared, in rounding units of the larger. A value far away says
// nothing of the rounding near the best point: exp(10 (x - 0.01)) - 10 (x - 0.01) reaches 1e43
// on [0, 10], while its rise from 1 at 0.01 to 1.005 at 0 is plain.
constexpr double kRoundingUnits = 16.;
// Values that are the small difference of larger terms, such as exp(x) - 1 - 0.99999x near 0,
// scatter by the rounding of those terms, which their own size does not show. A rise stands out
// from that scatter where it exceeds this many times the spread of the values the search met about
// its best point, within this many widths of its final bracket, where a smooth function hardly
// changes.
constexpr double kScatterUnits = 4.;
constexpr double kScatterReach = 16.;
// How many trial points an extension spends looking for a value that did not overflow where every
// one it met did: enough for the steps to reach across it at a few scales, where a function that
// overflows on both sides of its minimum may have it.
constexpr std::size_t kOverflowedTrials = 10;

/// Whether `higher` lies above `lower` by more than the rounding of the two, `kRoundingUnits` of
/// the larger.
bool exceeds_rounding(double higher, double lower) {
  const double larger = std::max(std::abs(higher), std::abs(lower));
  return higher - lower > kRoundingUnits * std::numeric_limits<double>::epsilon() * larger;
}

/// The far end of the next interval beyond `end`: end² / other, which repeats the ratio of the
/// ends. An interval that touches or spans 0 has no such ratio and grows by twice its width; so
/// does one whose repeated ratio would end within the margin near 0, since the ends would then
/// close in on 0 without ever crossing it. No interval reaches beyond the largest finite number,
/// so that every trial point handed out is one.
double end_beyond(double end, double other) {
  const double largest = std::numeric_limits<double>::max();
  if (end * other > 0.) {
    double repeated = end * end / other;
    if (!std::isfinite(repeated)) repeated = end * (end / other);
    if (std::abs(repeated) >= kMarginNearZero) return std::clamp(repeated, -largest, largest);
  }
  return std::clamp(end + 2. * (end - other), -largest, largest);
}

}  // namespace

bool MinimumSearch::step(double& x, double f, const MinimumOptions& options) {
  if (phase_ == Phase::idle) start_search(x, options);
  if (phase_ == Phase::new_interval) {
    start_interval({x, f});
  } else if (phase_ == Phase::trying_end) {
    take_end_value(f);
  } else {
    take_in({trial_, f});
  }
  bool is_narrow = closed_in() || closed_width_ || level_across_bracket() || level_up_to_end();
  if (!is_narrow) {
    closed_width_ = width_after_last_trial(options.itmax);
    is_narrow = closed_width_.has_value();
  }
  x = is_narrow ? best_.x : next_trial();
  const bool ended = is_narrow ? finish_interval(x, options.itmax) : !count_trial(options.itmax);
  if (ended) phase_ = Phase::idle;
  return ended;
}

void MinimumSearch::start_search(double x, const MinimumOptions& options) {
  tolerance_ = options.tol;
  xl_ = options.xl.value_or(0.5 * x);
  xu_ = options.xu.value_or(x + x);
  if (xl_ > xu_) std::swap(xl_, xu_);
  trials_ = 0;
  turned_ = false;
  status_ = Status::inside;
  phase_ = Phase::new_interval;
}

void MinimumSearch::start_interval(Sample start) {
  // Only the caller's start can lie outside: a restart lies inside the interval it starts.
  if (status_ == Status::inside && (start.x < xl_ || start.x > xu_)) {
    msg(Level::warning, "'x' should be inside the intervall [xl,xu] !");
  }
  restart_ = start;
  a_ = xl_;
  b_ = xu_;
  fa_ = fb_ = std::numeric_limits<double>::quiet_NaN();
  f_lower_end_ = f_upper_end_ = std::nullopt;
  highest_ = start.f;
  far_end_tried_ = false;
  highest_beyond_ = -std::numeric_limits<double>::infinity();
  tried_.assign(1, start);
  best_ = second_ = third_ = start;
  earlier_step_ = 0.;
  closed_width_ = std::nullopt;
  phase_ = Phase::narrowing;
}

void MinimumSearch::take_in(Sample trial) {
  highest_ = std::max(highest_, trial.f);
  const double outward = status_ == Status::extended_below ? -1. : 1.;
  if (status_ != Status::inside && (trial.x - restart_.x) * outward > 0.) {
    highest_beyond_ = std::max(highest_beyond_, trial.f);
  }
  tried_.push_back(trial);
  far_end_tried_ = far_end_tried_ || (status_ != Status::inside && trial.x == far_end());
  if (trial.f <= best_.f) {
    if (trial.x >= best_.x) {
      a_ = best_.x;
      fa_ = best_.f;
    } else {
      b_ = best_.x;
      fb_ = best_.f;
    }
    third_ = std::exchange(second_, std::exchange(best_, trial));
    return;
  }
  if (trial.x < best_.x) {
    a_ = trial.x;
    fa_ = trial.f;
  } else {
    b_ = trial.x;
    fb_ = trial.f;
  }
  if (trial.f <= second_.f || second_.x == best_.x) {
    third_ = std::exchange(second_, trial);
  } else if (trial.f <= third_.f || third_.x == best_.x || third_.x == second_.x) {
    third_ = trial;
  }
}

// Whether the bracket has closed in on the best point to within the tolerance.
bool MinimumSearch::closed_in() const {
  return std::abs(best_.x - middle()) <= 2. * smallest_step() - 0.5 * (b_ - a_);
}

// How wide the bracket would be after the one trial point left, whatever its value, where it
// closes in then and an end is still to be tried, with `itmax` > 0 in the first interval; empty
// otherwise. No trial would be left for that end: the end takes the trial instead, and the search
// ends at its best point so far, within the tolerance of the one it would have found. The values
// the point might take stand for lower than the best one, tied with it, a rounding unit to far
// above it, and overflowed.
std::optional<double> MinimumSearch::width_after_last_trial(int itmax) const {
  if (itmax <= 0 || status_ != Status::inside || trials_ != std::abs(std::int64_t{itmax}) ||
      !std::isfinite(best_.f)) {
    return std::nullopt;
  }
  MinimumSearch next = *this;
  const double u = next.next_trial();
  const double f = best_.f;
  const double unit = std::numeric_limits<double>::epsilon() * std::abs(f);
  const double infinity = std::numeric_limits<double>::infinity();
  double width = 0.;
  for (const double fu : {f - std::abs(f) - 1., f - unit, f, std::nextafter(f, infinity),
                          f + kRoundingUnits * unit, f + std::abs(f) + 1., infinity}) {
    MinimumSearch outcome = next;
    outcome.take_in({u, fu});
    if (!outcome.closed_in() || (outcome.lies_at_end(true) && outcome.lies_at_end(false)) ||
        outcome.margins() != margins()) {
      return std::nullopt;
    }
    width = std::max(width, outcome.b_ - outcome.a_);
  }
  return width;
}

double MinimumSearch::smallest_step() const {
  return std::abs(best_.x) * tolerance_ + kAbsoluteTolerance;
}

// The vertex of the parabola through the three samples lies p / q from the best one. It is taken
// when it is inside the bracket and the step is less than half the one before the last.
bool MinimumSearch::try_parabolic_step() {
  const double y = best_.x;
  const double r = (y - second_.x) * (best_.f - third_.f);
  double q = (y - third_.x) * (best_.f - second_.f);
  double p = (y - third_.x) * q - (y - second_.x) * r;
  q = 2. * (q - r);
  if (q > 0.) p = -p;
  q = std::abs(q);
  const double limit = std::abs(0.5 * q * std::exchange(earlier_step_, step_));
  if (!(std::abs(p) < limit && p > q * (a_ - y) && p < q * (b_ - y))) return false;

  step_ = p / q;
  const double u = step_ + y;
  if (std::min(u - a_, b_ - u) < 2. * smallest_step()) {
    step_ = std::copysign(smallest_step(), middle() - y);
  }
  return true;
}

double MinimumSearch::next_trial() {
  // An extension whose first trial is level with its restart point may lie on a stretch that is
  // level within the rounding: its far end then tells at once whether the stretch goes on.
  if (status_ != Status::inside && tried_.size() > 1 && !far_end_tried_ && level_so_far()) {
    return trial_ = far_end();
  }
  const double least = smallest_step();
  if (std::abs(earlier_step_) <= least || !try_parabolic_step()) {
    earlier_step_ = (best_.x >= middle() ? a_ : b_) - best_.x;
    step_ = kGoldenSection * earlier_step_;
  }
  trial_ = best_.x + (std::abs(step_) >= least ? step_ : std::copysign(least, step_));
  // A bracket that reaches across most of the range of numbers can make the step overflow; its
  // middle is then a point of it as good as any.
  if (!std::isfinite(trial_)) trial_ = 0.5 * a_ + 0.5 * b_;
  return trial_;
}

// False when no trial is left.
bool MinimumSearch::count_trial(int itmax) {
  if (trials_++ <= std::abs(std::int64_t{itmax})) return true;
  msg(Level::error, "Maximum number of " + i2c(std::abs(itmax)) + " iterations exceeded!");
  status_ = Status::out_of_trials;
  return false;
}

void MinimumSearch::take_end_value(double f) {
  (trial_ == xl_ ? f_lower_end_ : f_upper_end_) = f;
  phase_ = Phase::narrowing;
}

// Whether `f` lies above the best value by more than the rounding of the two values. A value that
// overflowed lies above any other.
bool MinimumSearch::rises_above_best(double f) const {
  return std::isfinite(f) ? exceeds_rounding(f, best_.f) : f > best_.f;
}

// Whether `f` lies below the best value by more than the rounding of the two values.
bool MinimumSearch::falls_below_best(double f) const {
  return std::isfinite(f) && std::isfinite(best_.f) ? exceeds_rounding(best_.f, f) : f < best_.f;
}

// How far the values the search met about its best point scatter above it.
double MinimumSearch::scatter() const {
  const double reach = kScatterReach * std::min(b_ - a_, closed_width_.value_or(b_ - a_));
  double highest = best_.f;
  for (const Sample& s : tried_) {
    if (std::abs(s.x - best_.x) <= reach && std::isfinite(s.f)) highest = std::max(highest, s.f);
  }
  return highest - best_.f;
}

// Whether `f` is no value (NaN) where the best point has one. Such a point is never level with the
// best one, just as it never becomes the best point.
bool MinimumSearch::lacks_value(double f) const {
  return std::isnan(f) && !std::isnan(best_.f);
}

// Whether `f` rises above the best value by more than its rounding and than the `spread` of the
// values about the best point, or lacks a value.
bool MinimumSearch::stands_out(double f, double spread) const {
  return lacks_value(f) || (rises_above_best(f) && f - best_.f > kScatterUnits * spread);
}

// Whether the best point lies at the lower or upper end: within twice the relative tolerance of
// it, and near 0, where that vanishes, within a fixed margin too, unless the function rises towards
// the end. It does where the bracket's end on that side has a greater value than the best point
// and the end itself one greater by more than the function's rounding; a rise within the rounding
// is none. An end near 0 is tried only where no point between stands out from the level of the
// best one. Empty while the end is still to be tried.
std::optional<bool> MinimumSearch::lies_at_end(bool lower) const {
  const std::optional<bool> settled = settled_without_end(lower);
  if (settled) return settled;
  const std::optional<double> f_end = lower ? f_lower_end_ : f_upper_end_;
  if (!f_end) return std::nullopt;
  return !stands_out(*f_end, scatter());
}

// Whether the best point lies at the lower or upper end by what the search met inside; empty
// where the value at the end decides.
std::optional<bool> MinimumSearch::settled_without_end(bool lower) const {
  const double end = lower ? xl_ : xu_;
  const double relative = relative_margin(lower);
  if (within_end(lower, relative)) return true;
  const bool in_margin = within_end(lower, std::max(relative, kMarginNearZero));
  if (in_margin && !((lower ? fa_ : fb_) > best_.f)) return true;
  // Near 0 the search tells points apart more finely than the function's rounding may: its
  // values can be level over a stretch before the end, and the best point settle anywhere on it.
  // Only a point between that stands out from the rounding shows the function rising there, and
  // then the end need not be tried. So can a wide bottom that an extension reaches: where the
  // bracket's end towards the extension's far end is level with the best point, that end is tried.
  const bool far_from_zero = !in_margin && relative >= kMarginNearZero;
  const bool level_beyond = reaches_out_to(end) && !rises_above_best(lower ? fa_ : fb_);
  if ((far_from_zero && !level_beyond) || rises_towards(end)) return false;
  return std::nullopt;
}

// The margin of the lower or upper end relative to it: twice the relative tolerance.
double MinimumSearch::relative_margin(bool lower) const {
  return std::abs(lower ? xl_ : xu_) * 2. * tolerance_;
}

// Whether the best point lies within `margin` of the lower or upper end.
bool MinimumSearch::within_end(bool lower, double margin) const {
  return lower ? best_.x < xl_ + margin : best_.x > xu_ - margin;
}

// Which margins of the ends the best point lies within: the relative one and the one near 0 of
// the lower and then the upper end, a bit each.
int MinimumSearch::margins() const {
  int bits = 0;
  for (const bool lower : {true, false}) {
    const double relative = relative_margin(lower);
    bits = 4 * bits + 2 * int{within_end(lower, relative)} +
           int{within_end(lower, std::max(relative, kMarginNearZero))};
  }
  return bits;
}

// Whether the first interval's bracket is level with its best point within the rounding at both
// ends, and each end whose value decides where the minimum lies is still to be tried or was found
// level with it too. On a level stretch the bracket closes in on a point of it step by step and
// spends trials that tell nothing, while those ends are tried in the end anyway; where they are
// level, the minimum lies at them whichever point of the stretch the bracket would close in on.
// An end that rose, even within the scatter, is judged only once the bracket has closed in, since
// the scatter is measured about the final bracket.
bool MinimumSearch::level_up_to_end() const {
  if (status_ != Status::inside || !std::isfinite(fa_) || !std::isfinite(fb_) ||
      rises_above_best(fa_) || rises_above_best(fb_)) {
    return false;
  }
  const bool lower_open = !settled_without_end(true), upper_open = !settled_without_end(false);
  return (lower_open || upper_open) && (!lower_open || end_still_level(true)) &&
         (!upper_open || end_still_level(false));
}

// Whether the value at the lower or upper end decides, and the end is still to be tried or has a
// value within the rounding of the best point. Scatter says nothing here: while the bracket is wide
// it takes in points far from the best one.
bool MinimumSearch::end_still_level(bool lower) const {
  if (settled_without_end(lower)) return false;
  const std::optional<double> f_end = lower ? f_lower_end_ : f_upper_end_;
  return !f_end || !(lacks_value(*f_end) || rises_above_best(*f_end));
}

// Whether a point of this interval between the best one and `end` stands out above it, beyond the
// rounding and scatter of the values there, which are level with the best one where it does not.
bool MinimumSearch::rises_towards(double end) const {
  const double spread = scatter();
  return std::any_of(tried_.begin(), tried_.end(), [&](const Sample& s) {
    return (s.x - best_.x) * (s.x - end) < 0. && stands_out(s.f, spread);
  });
}

// Whether the function rose from the best point, by more than its rounding, in this interval.
bool MinimumSearch::rose() const {
  return rises_above_best(highest_);
}

// After an extension the end it came from lies where the interval before had its best point. A
// best point there again is a minimum at that old end, which the function rises from on both
// sides. It does not where the end lay beyond the interval before, which never saw the function
// there, or where the function stayed within its rounding in either interval.
bool MinimumSearch::came_from(Status extension) const {
  return status_ == extension && settled_before_ && rose();
}

// Whether this interval is an extension beyond an end of the interval before, and the function is
// nowhere in it below the best point found before, by more than its rounding, but rises above it
// beyond: that point is then the minimum, or as good as any point found. Short of a rise the
// extension may not have reached past a stretch that is level within the rounding. The side of the
// best point towards the intervals before must be known too: the function rose there, or the search
// has gone beyond one end only, from an interval it searched that settled on that end alone, so
// that it lies on that side. An interval level at both ends says nothing of the side it left.
bool MinimumSearch::found_nothing_below() const {
  const bool inner_side_seen = settled_before_ || (!turned_ && searched_before_);
  if (status_ == Status::inside || !inner_side_seen || rises_above_best(restart_.f)) return false;
  return rises_above_best(highest_beyond_);
}

// Whether this interval is an extension in which the function is nowhere below the best point found
// before, by more than its rounding, and the values at both ends of the bracket are level with it.
// Over a stretch that is level within the rounding the bracket would otherwise close in on the best
// point step by step, and near 0 take more trials than the search has.
bool MinimumSearch::level_across_bracket() const {
  if (status_ == Status::inside) return false;
  if (far_end_tried_ && level_so_far()) return true;
  if (overflowed_so_far() && tried_.size() > kOverflowedTrials) return true;
  return !rises_above_best(restart_.f) && std::isfinite(fa_) && std::isfinite(fb_) &&
         !rises_above_best(fa_) && !rises_above_best(fb_);
}

// The end of an extension away from the interval before.
double MinimumSearch::far_end() const {
  return status_ == Status::extended_below ? xl_ : xu_;
}

// Whether this interval is an extension and `end` its far end.
bool MinimumSearch::reaches_out_to(double end) const {
  return status_ != Status::inside && end == far_end();
}

// Whether the values of this interval are finite and none lies above the best one by more than the
// rounding. Values that all overflowed are level too, but say nothing of the function.
bool MinimumSearch::level_so_far() const {
  return std::isfinite(best_.f) && !rose();
}

// Whether every value of this interval overflowed.
bool MinimumSearch::overflowed_so_far() const {
  return best_.f == std::numeric_limits<double>::infinity();
}

// True when the search has ended; false while it goes on at an end to be tried or in a new
// interval.
bool MinimumSearch::finish_interval(double& x, int itmax) {
  if (found_nothing_below()) return true;
  // Values that all overflowed say nothing of the side the minimum lies on: once an extension has
  // met nothing else, the search turns and goes on beyond the other end, each time farther out,
  // until it meets a value that did not. The trials within such an extension look for one between
  // its ends first, where a function that overflows on both sides of its minimum has it.
  if (overflowed_so_far() && status_ != Status::inside && itmax <= 0) {
    extend(status_ == Status::extended_above, true);
    return false;
  }
  // Short of a rise beyond the level stretch, the search goes on past it.
  if (level_across_bracket() && itmax <= 0) {
    extend(status_ == Status::extended_below, false);
    return false;
  }
  const std::optional<bool> at_lower_end =
      came_from(Status::extended_above) ? false : lies_at_end(true);
  if (!at_lower_end) return try_end(x, xl_, itmax);
  const std::optional<bool> at_upper_end =
      came_from(Status::extended_below) ? false : lies_at_end(false);
  if (!at_upper_end) return try_end(x, xu_, itmax);
  if (!*at_lower_end && !*at_upper_end) return true;
  const bool at_both_ends = *at_lower_end && *at_upper_end;
  const Trend trend = at_both_ends ? fitted_trend() : Trend{};
  if (itmax <= 0) {
    // Where both ends count, a trend that stands out from the values' spread about it points to
    // the side the minimum lies on; short of that the search looks below first.
    extend(*at_lower_end && !(trend.stands_out && trend.falls_to_upper), at_both_ends);
    return false;
  }
  const bool below = *at_lower_end && !trend.falls_to_upper;
  take_end_if_lower(below, x);
  msg(Level::error, below ? "Minimum not found!  Probably below 'xl'"
                          : "Minimum not found!  Probably above 'xu'");
  status_ = below ? Status::at_lower_end : Status::at_upper_end;
  return true;
}

// Where the value at the lower or upper end, at which the search ends, lies below the best point by
// more than the rounding, that end is the best point found, and `x`. A function with steps can be
// level over the bracket and lower at an end.
void MinimumSearch::take_end_if_lower(bool lower, double& x) {
  const std::optional<double> f_end = lower ? f_lower_end_ : f_upper_end_;
  if (!f_end || !falls_below_best(*f_end)) return;
  best_ = {.x = lower ? xl_ : xu_, .f = *f_end};
  x = best_.x;
}

// The straight line fitted to the values of this interval, the ends included, once both were
// tried: where they are level across the interval within their rounding or scatter, their trend is
// all they tell of the side the minimum lies on. It stands out where the line falls across the
// interval by more than `kScatterUnits` times the largest distance of a value from it.
MinimumSearch::Trend MinimumSearch::fitted_trend() const {
  if (!f_lower_end_ || !f_upper_end_) return {};
  std::vector<Sample> points = tried_;
  points.push_back({xl_, *f_lower_end_});
  points.push_back({xu_, *f_upper_end_});
  double mean_x = 0., mean_f = 0.;
  for (const Sample& s : points) {
    if (!std::isfinite(s.f)) return {};
    mean_x += s.x / static_cast<double>(points.size());
    mean_f += s.f / static_cast<double>(points.size());
  }
  // The slope of the least-squares line is the sum of (x - mean x) (f - mean f) over that of
  // (x - mean x)².
  double moment = 0., spread_x = 0.;
  for (const Sample& s : points) {
    moment += (s.x - mean_x) * (s.f - mean_f);
    spread_x += (s.x - mean_x) * (s.x - mean_x);
  }
  const double slope = moment / spread_x;
  double off_line = 0.;
  for (const Sample& s : points) {
    off_line = std::max(off_line, std::abs(s.f - mean_f - slope * (s.x - mean_x)));
  }
  const bool falls_to_upper = moment < 0.;
  const bool stands_out = std::abs(slope) * (xu_ - xl_) > kScatterUnits * off_line;
  return {.falls_to_upper = falls_to_upper, .stands_out = stands_out};
}

bool MinimumSearch::try_end(double& x, double end, int itmax) {
  trial_ = x = end;
  phase_ = Phase::trying_end;
  return !count_trial(itmax);
}

// `at_both_ends`: the interval was narrower than its margins, and where the minimum lies is open.
void MinimumSearch::extend(bool downward, bool at_both_ends) {
  if (status_ == Status::inside) {
    msg(Level::warning, downward ? "Search extended to values beyond 'xl'"
                                 : "Search extended to values beyond 'xu'");
  }
  const double end = downward ? xl_ : xu_;
  const double far_end = end_beyond(end, downward ? xu_ : xl_);
  const double overlap = std::max(std::abs(end) * 2. * tolerance_, kMarginNearZero);
  settled_before_ =
      !at_both_ends && rose() && (downward ? end + overlap < xu_ : end - overlap > xl_);
  // The best point, where the search restarts, may lie beyond that overlap on a level stretch that
  // counted as the end.
  const double largest = std::numeric_limits<double>::max();
  xl_ = downward ? far_end : std::max(std::min(end - overlap, best_.x), -largest);
  xu_ = downward ? std::min(std::max(end + overlap, best_.x), largest) : far_end;
  const Status extension = downward ? Status::extended_below : Status::extended_above;
  turned_ = turned_ || (status_ != Status::inside && status_ != extension);
  searched_before_ = !at_both_ends && tried_.size() > 1;
  status_ = extension;
  phase_ = Phase::new_interval;
}

bool minimum(double& x, double f, const MinimumOptions& options) {
  const CallScope scope("MINIMUM");
  MinimumSearch& search = state().minimum_search;
  const bool ended = search.step(x, f, options);
  if (options.status != nullptr) *options.status = static_cast<int>(search.status());
  return ended;
}

}  // namespace tessra
