#pragma once

#include <optional>
#include <vector>

#include "tessra/minimum.hpp"

namespace tessra {

/// Brent's method, golden-section steps mixed with parabolic interpolation, one trial at a time.
class MinimumSearch {
 public:
  /// The numbers are those that callers of `minimum` see.
  enum class Status {
    extended_above = -2,
    extended_below = -1,
    inside = 0,
    at_lower_end = 1,
    at_upper_end = 2,
    out_of_trials = 3,
  };

  /// Takes the value `f` at `x`, and moves `x` to the next trial point or, when true, the result.
  bool step(double& x, double f, const MinimumOptions& options);
  [[nodiscard]] Status status() const { return status_; }

 private:
  enum class Phase { idle, new_interval, narrowing, trying_end };

  struct Sample {
    double x = 0.;
    double f = 0.;
  };

  void start_search(double x, const MinimumOptions& options);
  void start_interval(Sample start);
  void take_in(Sample trial);
  [[nodiscard]] double smallest_step() const;
  [[nodiscard]] bool closed_in() const;
  [[nodiscard]] std::optional<double> width_after_last_trial(int itmax) const;
  [[nodiscard]] double relative_margin(bool lower) const;
  [[nodiscard]] bool within_end(bool lower, double margin) const;
  [[nodiscard]] int margins() const;
  [[nodiscard]] double middle() const { return 0.5 * (b_ + a_); }
  bool try_parabolic_step();
  double next_trial();
  bool count_trial(int itmax);
  void take_end_value(double f);
  [[nodiscard]] bool rises_above_best(double f) const;
  [[nodiscard]] bool falls_below_best(double f) const;
  [[nodiscard]] double scatter() const;
  [[nodiscard]] bool lacks_value(double f) const;
  [[nodiscard]] bool stands_out(double f, double spread) const;
  [[nodiscard]] std::optional<bool> lies_at_end(bool lower) const;
  [[nodiscard]] std::optional<bool> settled_without_end(bool lower) const;
  [[nodiscard]] bool level_up_to_end() const;
  [[nodiscard]] bool end_still_level(bool lower) const;
  [[nodiscard]] bool rises_towards(double end) const;
  [[nodiscard]] bool rose() const;
  [[nodiscard]] bool came_from(Status extension) const;
  [[nodiscard]] bool found_nothing_below() const;
  [[nodiscard]] bool level_across_bracket() const;
  [[nodiscard]] double far_end() const;
  [[nodiscard]] bool reaches_out_to(double end) const;
  [[nodiscard]] bool level_so_far() const;
  [[nodiscard]] bool overflowed_so_far() const;
  struct Trend {
    bool falls_to_upper = false;  // Whether the values fall towards the upper end.
    bool stands_out = false;      // Whether that fall stands out from their spread about it.
  };
  [[nodiscard]] Trend fitted_trend() const;
  bool finish_interval(double& x, int itmax);
  bool try_end(double& x, double end, int itmax);
  void take_end_if_lower(bool lower, double& x);
  void extend(bool downward, bool at_both_ends);

  Phase phase_ = Phase::idle;
  Status status_ = Status::inside;
  int trials_ = 0;            // Trial points handed out in this search.
  double tolerance_ = 0.;     // Relative.
  double xl_ = 0., xu_ = 0.;  // The interval.
  double a_ = 0., b_ = 0.;    // The bracket of the minimum within it.
  double fa_ = 0., fb_ = 0.;  // The values there; not a number at an end not tried.
  std::optional<double> f_lower_end_,
      f_upper_end_;      // The values at the interval's ends, once tried.
  double highest_ = 0.;  // The highest value met in this interval.
  // Whether an extension has tried the end it reaches out to.
  bool far_end_tried_ = false;
  // The highest value met in this extension beyond the point it restarted from.
  double highest_beyond_ = 0.;
  // Whether the interval before the last extension reached past the end this one came from, and
  // the function rose there from its best point.
  bool settled_before_ = false;
  bool turned_ = false;  // Whether the search has gone beyond both ends in turn.
  // Whether the interval before took trial points of its own and settled on one end.
  bool searched_before_ = false;
  std::vector<Sample> tried_;  // The points of this interval with their values.
  Sample restart_;  // The first point of this interval: the start, or the best point before.
  Sample best_, second_, third_;
  double trial_ = 0.;         // The point handed out last.
  double step_ = 0.;          // The last step.
  double earlier_step_ = 0.;  // The step before it.
  // Where the last trial point went to an end instead: how wide the bracket would have been after
  // it.
  std::optional<double> closed_width_;
};

}  // namespace tessra
