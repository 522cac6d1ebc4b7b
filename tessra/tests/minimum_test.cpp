#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using testing::HasSubstr;

struct Search {
  double x = 0.;
  int status = 0;
  int calls = 0;
  std::string messages{};
};

Search search(const std::function<double(double)>& f, double start, MinimumOptions options = {}) {
  Search result{.x = start};
  options.status = &result.status;
  result.messages = support::capture([&] {
                      while (++result.calls < 1000 && !minimum(result.x, f(result.x), options)) {
                      }
                    }).err;
  return result;
}

double cosine(double x) {
  return std::cos(x);
}

double lowest_at_ten(double x) {
  return (x - 10.) * (x - 10.);
}

TEST(Minimum, ParabolicStepsBeatGoldenSections) {
  const Search found = search(cosine, 2.5, {.xl = 5., .xu = 1.});
  EXPECT_NEAR(found.x, std::numbers::pi, 1e-5);
  EXPECT_LT(found.calls, 15);  // Golden sections alone need 28.
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.messages, "");
}

TEST(Minimum, AnEndOfTheIntervalIsAnErrorOrIsPassed) {
  const struct {
    double start;
    MinimumOptions options;
    double x;
    int status;
    const char* message;
  } cases[] = {
      {1., {}, 2., 2, "Minimum not found!  Probably above 'xu'"},
      {80., {}, 40., 1, "Minimum not found!  Probably below 'xl'"},
      {1., {.itmax = -200}, 10., -2, "Search extended to values beyond 'xu'"},
      {80., {.itmax = -200}, 10., -1, "Search extended to values beyond 'xl'"},
      {1., {.xl = 0., .itmax = -200}, 10., -2, "beyond 'xu'"},
      {1., {.xl = -3., .itmax = -200}, 10., -2, "beyond 'xu'"},
      {10.002, {.xl = 10.002, .xu = 10.002, .itmax = -900}, 10., -1, "beyond 'xl'"},
      {7., {.xl = 8.}, 10., 0, "'x' should be inside the intervall [xl,xu] !"},
  };
  for (const auto& c : cases) {
    const Search found = search(lowest_at_ten, c.start, c.options);
    EXPECT_NEAR(found.x, c.x, 1e-3) << c.message;
    EXPECT_EQ(found.status, c.status) << c.message;
    EXPECT_THAT(found.messages, HasSubstr(c.message));
    EXPECT_EQ(support::count_of(found.messages, "MINIMUM"), 1) << found.messages;
  }
}

// Near 0 a margin relative to the end vanishes, and a sum such as x + 0.5 no longer tells the
// points apart, so the search stops some rounding units short of the end.
TEST(Minimum, AnEndAtOrNearZeroIsAnEndToo) {
  const struct {
    double lowest;  // Where the parabola has its vertex.
    double start;
    MinimumOptions options;
    double x;
    int status;
    const char* message;
  } cases[] = {
      {-0.5, 0.5, {.xl = 0., .xu = 1.}, 0., 1, "Minimum not found!  Probably below 'xl'"},
      {0.5, -0.5, {.xl = -1., .xu = 0.}, 0., 2, "Minimum not found!  Probably above 'xu'"},
      {-0.5, 0.5, {.xl = 1e-13, .xu = 1.}, 1e-13, 1, "Probably below 'xl'"},
      {-0.5, 0.5, {.xl = 0., .xu = 1., .itmax = -100}, -0.5, -1, "beyond 'xl'"},
      {0.5, -0.5, {.xl = -1., .xu = 0., .itmax = -100}, 0.5, -2, "beyond 'xu'"},
      {-100., 0.5, {.xl = 0., .xu = 1.}, 0., 1, "Probably below 'xl'"},
      {1e-9, 0.5, {.xl = 0., .xu = 1.}, 1e-9, 0, ""},
      // A minimum nearer 0 than any fixed margin is still inside: the function rises towards 0.
      {5e-15, 2e-14, {.xl = 0., .xu = 5e-14}, 5e-15, 0, ""},
      {-5e-15, -2e-14, {.xl = -5e-14, .xu = 0.}, -5e-15, 0, ""},
  };
  for (const auto& c : cases) {
    const Search found =
        search([&](double x) { return (x - c.lowest) * (x - c.lowest); }, c.start, c.options);
    EXPECT_NEAR(found.x, c.x, 1e-6 * std::abs(c.x) + 1e-13) << c.lowest << " " << c.message;
    EXPECT_EQ(found.status, c.status) << c.lowest << " " << c.message;
    if (*c.message == '\0') {
      EXPECT_EQ(found.messages, "");
    } else {
      EXPECT_THAT(found.messages, HasSubstr(c.message));
    }
  }
}

// Near 0, exp(x) - 1 - P x is the difference of terms near 1, and its computed values scatter by
// their rounding, some 1e-16: a point nearer the end can have the greater value by chance. That is
// no rise, and the minimum at ln P beyond the end is not to be taken for one just inside it.
TEST(Minimum, ARiseWithinTheRoundingIsNoRise) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 320; ++i) {
    const bool may_extend = i % 2 == 0;
    const int kind = i / 2 % 4;
    const double p = 0.05 + 0.9 * uniform(random);
    const double width = 0.5 + 1.5 * uniform(random);
    const double near_end = std::array{0., 0., 1e-15, 1e-13}[kind];  // Of an end at or near 0.
    const double start = (0.05 + 0.9 * uniform(random)) * width;
    // Falling towards the lower end 0 of [0, width], or with exp(x) - x / p towards the upper end
    // of [-width, near_end], with its minimum at -ln p beyond it.
    const bool lower = kind == 0;
    const auto f = [&](double x) { return lower ? std::exp(x) - 1. - p * x : std::exp(x) - x / p; };
    const double lowest = lower ? std::log(p) : -std::log(p);
    const MinimumOptions options{.xl = lower ? 0. : -width,
                                 .xu = lower ? width : near_end,
                                 .itmax = may_extend ? -300 : 100};
    const Search found = search(f, lower ? start : -start, options);
    const std::string where = std::to_string(i) + ": p " + std::to_string(p) + " end " +
                              std::to_string(near_end) + " width " + std::to_string(width);
    if (may_extend) {
      EXPECT_NEAR(found.x, lowest, 1e-5 * std::abs(lowest)) << where;
      EXPECT_EQ(found.status, lower ? -1 : -2) << where;
    } else {
      const double end = lower ? 0. : near_end;
      EXPECT_NEAR(found.x, end, 1e-12) << where;
      EXPECT_EQ(found.status, lower ? 1 : 2) << where;
      EXPECT_THAT(found.messages, HasSubstr(lower ? "Probably below 'xl'" : "Probably above 'xu'"))
          << where;
    }
  }
}

// Near 0 the search tells points apart by far less than the function's rounding can. (x + B)² on
// [e, K e] falls towards e all the way, but with B of 1e3 and more its computed values are level
// within their rounding over more than the fixed margin near 0, and the best point may settle
// anywhere on that level stretch. Only a rise that stands out from the rounding keeps it inside;
// with none seen the end is tried, and the minimum is reported beyond it, never at the best point.
// Allowed to go beyond the ends, the search crosses 0 or runs out of trial points, but never
// reports a minimum that is none.
TEST(Minimum, ALevelStretchBeforeAnEndNearZeroIsNoMinimum) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 400; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // The end near 0 below or above the interval.
    const bool may_extend = i % 4 >= 2;
    const double lowest = -sign * std::pow(10., 3. + (may_extend ? 0.7 : 3.) * uniform(random));
    const double scale = std::pow(10., -3. + 6. * uniform(random));
    // Either the interval itself lies near 0, or it lies far from 0 and the extensions close in.
    const double near_end = std::pow(
        10., may_extend && i % 8 >= 4 ? 1. + 2. * uniform(random) : -10. + 3.5 * uniform(random));
    // Wide enough for the fall across it to stand out from the rounding.
    const double far_end =
        std::max(near_end * std::pow(10., 0.5 + 1.5 * uniform(random)), 1e-11 * std::abs(lowest));
    const double start = near_end + (far_end - near_end) * (0.1 + 0.8 * uniform(random));
    const auto f = [&](double x) { return scale * (x - lowest) * (x - lowest); };
    const Search found =
        search(f, sign * start,
               {.xl = sign * near_end, .xu = sign * far_end, .itmax = may_extend ? -300 : 100});
    const std::string where = std::to_string(i) + ": lowest " + std::to_string(lowest) + " end " +
                              std::to_string(sign * near_end) + " status " +
                              std::to_string(found.status);
    if (!may_extend) {
      // The best point lies on the level stretch: its value is the end's within the rounding.
      EXPECT_EQ(found.status, sign > 0. ? 1 : 2) << where;
      EXPECT_LE(f(found.x) - f(sign * near_end), 1e-12 * f(sign * near_end)) << where;
    } else if (found.status != 3) {
      EXPECT_NEAR(found.x, lowest, 1e-5 * std::abs(lowest)) << where;
    }
  }
}

// A minimum that the function rises from on both sides stays inside however near an end at 0 it
// lies, and however the search ends, where the rise stands out from the values' rounding.
TEST(Minimum, ARiseTowardsAnEndNearZeroKeepsTheMinimumInside) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 200; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double lowest = sign * std::pow(10., -15. + 3. * uniform(random));
    const double width = std::abs(lowest) * std::pow(10., 0.3 + 2.7 * uniform(random));
    const double start = sign * width * (0.05 + 0.9 * uniform(random));
    const auto f = [&](double x) { return (x - lowest) * (x - lowest); };
    const MinimumOptions options{.xl = sign > 0. ? 0. : -width,
                                 .xu = sign > 0. ? width : 0.,
                                 .itmax = i % 4 < 2 ? 100 : -100};
    const Search found = search(f, start, options);
    EXPECT_NEAR(found.x, lowest, 1e-6 * std::abs(lowest)) << i << ": " << lowest << " " << width;
    EXPECT_EQ(found.status, 0) << i << ": " << lowest << " of " << width;
    EXPECT_EQ(found.messages, "") << i;
  }
}

// A minimum exactly at an end: the search goes beyond it, finds its best point at the end it
// came from, and ends there rather than going back and forth until its trial points run out.
TEST(Minimum, AMinimumAtAnEndEndsTheSearchBeyondIt) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 200; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // The lower or the upper end.
    const double end = i % 8 < 2 ? 0. : sign * std::pow(10., -3. + 6. * uniform(random));
    const double other = end + sign * (1. + 3. * uniform(random)) * std::max(std::abs(end), 0.1);
    const double start = end + (other - end) * (0.1 + 0.8 * uniform(random));
    const bool smooth = i % 4 < 2;
    const auto f = [&](double x) { return smooth ? (x - end) * (x - end) : std::abs(x - end); };
    const Search found = search(f, start, {.xl = end, .xu = other, .itmax = -300});
    const std::string where = std::to_string(i) + ": " + std::to_string(end);
    EXPECT_NEAR(found.x, end, 1e-5 * std::abs(end) + (smooth ? 1e-8 : 1e-12)) << where;
    EXPECT_EQ(found.status, sign > 0. ? -1 : -2) << where;
  }
}

// Ends of an extended interval that the interval before never reached, or where the function
// stayed level within its rounding, say nothing about the minimum: from a narrow interval near 0
// the search goes on until it finds a minimum of cos(x / c), or runs out of trial points.
TEST(Minimum, AReportedMinimumIsOne) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int found_count = 0;
  for (int i = 0; i < 300; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double scale = std::pow(10., -13. + 5. * uniform(random));
    const double width = std::pow(10., -15.5 + 3. * uniform(random));
    const double shift = i % 3 == 0 ? 0. : sign * width * uniform(random);
    const auto f = [&](double x) { return std::cos(x / scale); };
    const double start = shift - sign * width * (0.1 + 0.8 * uniform(random));
    const Search found = search(f, start, {.xl = shift, .xu = shift - sign * width, .itmax = -600});
    if (found.status == 3) continue;
    ++found_count;
    // A minimum of the cosine lies at an odd multiple of pi.
    const double turns = found.x / (std::numbers::pi * scale);
    EXPECT_NEAR(turns, 2. * std::round((turns - 1.) / 2.) + 1., 1e-4)
        << i << ": " << found.x << " of " << scale << " status " << found.status;
  }
  EXPECT_GT(found_count, 100);
}

// From an interval on one side of 0 the search moves on to one with the same ratio of its ends,
// except where that would close in on 0 without crossing it: [1e-13, 1] would go on to
// [1e-26, 1e-13] and never reach a minimum at -0.5.
TEST(Minimum, AnExtensionFromAnEndNearZeroCrossesIt) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int near_zero = 0;
  for (int i = 0; i < 400; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // Mirrored: the near end below or above 0.
    const double end = std::pow(10., -15. + 12. * uniform(random));
    const double other = std::pow(10., -1. + 3. * uniform(random));
    const double repeated = end * end / other;  // The far end that keeps the ratio.
    const bool crosses = repeated < 1e-12;
    near_zero += crosses ? 1 : 0;
    // Beyond 0 where the interval must cross it, else inside the interval that keeps the ratio.
    const double lowest = crosses
                              ? -other * (0.05 + 0.95 * uniform(random))
                              : repeated * std::pow(end / repeated, 0.1 + 0.8 * uniform(random));
    const double start = end + (other - end) * (0.1 + 0.8 * uniform(random));
    double farthest = end;  // The trial point farthest beyond the near end.
    const auto f = [&](double x) {
      farthest = std::min(farthest, sign * x);
      return (x - sign * lowest) * (x - sign * lowest);
    };
    const Search found =
        search(f, sign * start, {.xl = sign * end, .xu = sign * other, .itmax = -300});
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " beyond " +
                              std::to_string(end) + " of " + std::to_string(other);
    EXPECT_NEAR(found.x, sign * lowest, 1e-5 * std::abs(lowest)) << where;
    EXPECT_EQ(found.status, sign > 0. ? -1 : -2) << where;
    if (!crosses) {
      EXPECT_GE(farthest, repeated * (1. - 1e-9)) << where;
    }
  }
  EXPECT_GT(near_zero, 100);
}

// exp(k (x - c)) - k (x - c) has its minimum 1 at c, and rises from it towards the end 0 by
// exp(-k c) + k c - 1. Far from the end its values reach 1e40 or overflow: their rounding says
// nothing about the values near the end, where the rise stands out from the rounding of values
// near 1. The search starts where the values are still finite.
TEST(Minimum, AStepFunctionFarAwayHidesNoRiseNearAnEnd) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 240; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // The end 0 below or above the interval.
    const double k = std::pow(10., 1. + 3. * uniform(random));
    const double lowest = sign * (0.02 + 3. * uniform(random)) / k;
    const double far_end =
        sign * std::pow(10., 0.7 + 2. * uniform(random)) * std::abs(lowest) * 40.;
    const auto f = [&](double x) {
      return std::exp(sign * k * (x - lowest)) - sign * k * (x - lowest);
    };
    const MinimumOptions options{
        .xl = std::min(0., far_end), .xu = std::max(0., far_end), .itmax = i % 4 < 2 ? 100 : -100};
    const Search found = search(f, sign * std::min(0.5 * std::abs(far_end), 600. / k), options);
    const std::string where = std::to_string(i) + ": k " + std::to_string(k) + " lowest " +
                              std::to_string(lowest) + " of " + std::to_string(far_end);
    EXPECT_NEAR(found.x, lowest, 1e-5 * std::abs(lowest)) << where;
    EXPECT_EQ(found.status, 0) << where;
    EXPECT_EQ(found.messages, "") << where;
  }
}

// exp(x) - 1 - Px, P from 0.55 to 0.85, on [l, U] with l one to four rounding units of 1 above 0:
// there exp(x) rounds to 1 + n·eps over whole stretches, on which the computed values n·eps - Px
// rise steadily towards l, though the function falls towards its minimum ln P below l. That
// stretch of the values' sawtooth is no rise: the search ends with "Probably below 'xl'".
TEST(Minimum, ARiseAlongTheScatterNearZeroIsNoRise) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 200; ++i) {
    const double p = 0.55 + 0.3 * uniform(random);
    const double xl = eps * (0.5 + 1.6 * uniform(random));
    const double xu = i % 2 == 0 ? 2. : 1e-12;
    const auto f = [&](double x) { return std::exp(x) - 1. - p * x; };
    const Search found = search(f, xu * (0.1 + 0.8 * uniform(random)), {.xl = xl, .xu = xu});
    EXPECT_EQ(found.status, 1) << i << ": P " << p << " on [" << xl << ", " << xu << "]";
  }
}

// exp(k (x - m)) - k (x - m) on [l, 0], with its minimum m at or just below l: every point above
// l + 709/k overflows, and the search may close in on such a point. Where it has tried the end l
// and ends there, with status 1, the point it reports has a value no worse than the end's.
TEST(Minimum, AnEndWithAValueBeatsABestPointThatOverflowed) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(0., 1.);
  int ends_tried = 0;
  for (int i = 0; i < 200; ++i) {
    const double k = std::pow(10., 6. + 6. * uniform(random));
    const double xl = -(800. + 4000. * uniform(random)) / k;
    const double lowest = xl - 20. * uniform(random) / k;
    bool end_tried = false;
    const auto f = [&](double x) {
      end_tried = end_tried || x == xl;
      const double t = k * (x - lowest);
      return std::exp(t) - t;
    };
    const Search found = search(f, xl * (0.05 + 0.9 * uniform(random)), {.xl = xl, .xu = 0.});
    if (found.status != 1 || !end_tried) continue;
    ++ends_tried;
    EXPECT_LE(f(found.x), f(xl)) << i << ": k " << k << " l " << xl << " x " << found.x;
  }
  EXPECT_GE(ends_tried, 10);
}

// A minimum exactly at an end at or near 0 of s (x - e)² + o, whose values are level within their
// rounding over a stretch around e. Beyond the end the search finds nothing below its best point,
// which is then the minimum: the value there lies within the rounding of the least value o.
TEST(Minimum, NothingBelowBeyondAnEndLeavesTheBestPoint) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 240; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double end = i % 3 == 0 ? 0. : -sign * std::pow(10., -15. + 3. * uniform(random));
    const double width = std::pow(10., -5. + 3. * uniform(random));
    const double scale = std::pow(10., -1. + 4. * uniform(random));
    const double offset = -(1. + 99. * uniform(random));
    const double tol = std::pow(10., -9. + 3. * uniform(random));
    const auto f = [&](double x) { return scale * (x - end) * (x - end) + offset; };
    const double other = end + sign * width;
    const Search found = search(f, end + sign * width * (0.2 + 0.6 * uniform(random)),
                                {.xl = end, .xu = other, .tol = tol, .itmax = -100});
    const std::string where = std::to_string(i) + ": end " + std::to_string(end) + " width " +
                              std::to_string(width) + " status " + std::to_string(found.status);
    EXPECT_LE(found.status, 0) << where;
    EXPECT_GE(found.status, -2) << where;
    const double above = scale * (found.x - end) * (found.x - end);  // Exactly f(x) - o.
    EXPECT_LE(above, 64. * std::numeric_limits<double>::epsilon() * -offset) << where;
  }
}

/// s (x - m)² + o with o < 0: level within its rounding over a stretch about m.
struct LevelBottom {
  double scale = 1.;
  double lowest = 0.;
  double offset = -1.;
};

/// Searches `bottom` on [xl, xl + width] from `start`, with extensions allowed, and expects it
/// found inside or beyond the interval at a point whose value lies within rounding of the least
/// one.
void expect_level_bottom_found(const LevelBottom& bottom, double xl, double width, double start,
                               int itmax, int i) {
  const double scale = bottom.scale;
  const double lowest = bottom.lowest;
  const double offset = bottom.offset;
  const auto f = [&](double x) { return scale * (x - lowest) * (x - lowest) + offset; };
  const Search found = search(f, start, {.xl = xl, .xu = xl + width, .itmax = itmax});
  const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " in " +
                            std::to_string(width) + " status " + std::to_string(found.status);
  EXPECT_LE(found.status, 0) << where;
  EXPECT_GE(found.status, -2) << where;
  const double above = scale * (found.x - lowest) * (found.x - lowest);  // Exactly f(x) - o.
  EXPECT_LE(above, 64. * std::numeric_limits<double>::epsilon() * -offset) << where;
}

/// Searches `bottom` mirrored by `sign` on [end, end + width], or its mirror image, from `start`
/// (or its mirror image), with `options` for the rest.
Search search_bottom(const LevelBottom& bottom, double sign, double end, double width, double start,
                     MinimumOptions options) {
  const auto f = [&](double x) {
    const double d = sign * x - bottom.lowest;
    return bottom.scale * d * d + bottom.offset;
  };
  options.xl = sign > 0. ? end : -end - width;
  options.xu = *options.xl + width;
  return search(f, sign * start, options);
}

/// How far the value of `bottom` mirrored by `sign` at `x` lies above its least one: exactly.
double above_least(const LevelBottom& bottom, double sign, double x) {
  const double d = sign * x - bottom.lowest;
  return bottom.scale * d * d;
}

// s (x - m)² + o is level within its rounding over a stretch about m far wider than the interval
// near 0 that holds m: nothing the search meets there rises. It goes beyond the ends until it meets
// a rise, crossing each level interval without closing in on its best point, and ends at a point
// whose value lies within the rounding of the least value o.
TEST(Minimum, ALevelStretchWiderThanTheIntervalIsCrossed) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 200; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double offset = -(1. + 99. * uniform(random));
    const double scale = std::pow(10., -2. + 4. * uniform(random));
    const double level = std::sqrt(16. * eps * -offset / scale);  // Half the level stretch.
    const double width = level * std::pow(10., -4. + 2.5 * uniform(random));
    const double end = i % 3 == 0 ? 0. : sign * std::pow(10., -14. + 3. * uniform(random));
    const double xl = sign > 0. ? end : end - width;
    const double lowest = xl + width * uniform(random);
    expect_level_bottom_found({.scale = scale, .lowest = lowest, .offset = offset}, xl, width,
                              xl + width * (0.1 + 0.8 * uniform(random)), -300, i);
  }
}

// The same with the interval a millionth to a hundredth of the level stretch and the minimum
// anywhere in it, at its ends too, and trials for only a hundred: each extension that meets nothing
// but level values tries its far end at once and goes on, rather than close in on that end step by
// step.
TEST(Minimum, ALevelExtensionCostsFewTrials) {
  std::mt19937 random(2121);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 240; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double offset = -(0.1 + 99.9 * uniform(random));
    const double scale = std::pow(10., -2. + 4. * uniform(random));
    const double level = std::sqrt(16. * eps * -offset / scale);  // Half the level stretch.
    const double width = level * std::pow(10., -6. + 4. * uniform(random));
    // An end as far from 0 as the interval is wide at most: an interval far from 0 for its width
    // grows by the ratio of its ends, which a level stretch may outlast whatever each step costs.
    const double end = i % 3 == 0 ? 0. : sign * width * std::pow(10., -3. + 3. * uniform(random));
    const double xl = sign > 0. ? end : end - width;
    const int place = i % 4;  // At the lower end, inside, or at the upper end.
    const double lowest = xl + width * (place == 0 ? 0. : place == 3 ? 1. : uniform(random));
    expect_level_bottom_found({.scale = scale, .lowest = lowest, .offset = offset}, xl, width,
                              xl + width * (0.1 + 0.8 * uniform(random)), -100, i);
  }
}

// s (x - m)² + o has its minimum m a little beyond an end near 0 of an interval ten to ten
// thousand times wider than the stretch about m over which it is level within its rounding. The
// bracket closes in on that stretch from inside, where every trial point ties with the best one,
// and the end is tried in the end: the end is tried once the bracket is level, so the ties cost
// no trials, and with few of them the search still ends at a point level with the least value,
// beyond the end or reporting it as the minimum's side.
TEST(Minimum, ALevelStretchAtAnEndCostsNoTrials) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 300; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // Mirrored, the minimum lies above the interval.
    const double scale = std::pow(10., -3. + 6. * uniform(random));
    const double offset = -scale * (1. + 99. * uniform(random));
    const double level = std::sqrt(16. * eps * -offset / scale);  // Half the level stretch.
    const double end = (i % 4 < 2 ? -1. : 1.) * std::pow(10., -15. + 7. * uniform(random));
    const double width = level * std::pow(10., 1. + 3. * uniform(random));
    const double lowest = end - level * std::pow(10., -4. + 3. * uniform(random));
    const int itmax = i % 3 == 0 ? -100 : 50;
    const double tol = std::pow(10., -12. + 6. * uniform(random));
    const LevelBottom bottom{.scale = scale, .lowest = lowest, .offset = offset};
    const Search found =
        search_bottom(bottom, sign, end, width, end + width * (0.2 + 0.6 * uniform(random)),
                      {.tol = tol, .itmax = itmax});
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " beyond " +
                              std::to_string(end) + " status " + std::to_string(found.status);
    const int at_end = sign > 0. ? 1 : 2;
    if (itmax > 0) {
      EXPECT_TRUE(found.status == 0 || found.status == at_end) << where;
    } else {
      EXPECT_TRUE(found.status == 0 || found.status == -at_end) << where;
    }
    EXPECT_LE(above_least(bottom, sign, found.x), 64. * eps * -offset) << where;
  }
}

// h floor(|x - c| / w) + o climbs in steps of width w away from c, which lies at or a little
// beyond an end near 0 of an interval a few steps wide. The steps are level wherever the bracket
// lies, and the end the search tries is lower: an end it reports as the minimum is the point it
// reports, and the value there is the least one.
TEST(Minimum, AnEndBelowALevelBracketIsThePointFound) {
  std::mt19937 random(31);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 300; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // Mirrored, the steps fall towards the upper end.
    const double step = std::pow(10., -11. + 7. * uniform(random));  // Wider than the margin.
    const double end = i % 3 == 0 ? 0. : (2. * uniform(random) - 1.) * step * uniform(random);
    const double lowest = end - step * uniform(random);
    const double width = step * (1.5 + 3. * uniform(random));
    const double height = std::pow(10., -3. + 4. * uniform(random));
    const double offset = (2. * uniform(random) - 1.) * height * 10.;
    const auto f = [&](double x) {
      return height * std::floor(std::abs(sign * x - lowest) / step) + offset;
    };
    const double xl = sign > 0. ? end : -end - width;
    const Search found = search(f, sign * (end + width * (0.6 + 0.35 * uniform(random))),
                                {.xl = xl, .xu = xl + width, .itmax = 50});
    const std::string where = std::to_string(i) + ": steps of " + std::to_string(step) + " from " +
                              std::to_string(lowest) + " status " + std::to_string(found.status);
    EXPECT_NE(found.status, 3) << where;
    if (found.status == 1 || found.status == 2) {
      EXPECT_EQ(f(found.x), f(sign * end)) << where;
    }
  }
}

// s (x - m)² + o lies within 1 to 100 rounding units of o across an interval near 0, and m lies
// inside, at or beyond an end. Where the search, given trials enough, spends its last trial point
// on an end, a budget one point short of that still ends with a verdict wherever the point inside
// it skips could not have changed it: the end takes that point. Each verdict is judged in closed
// form: a minimum found lies within the rounding of the least value o, and an end reported is
// level with `x` within that rounding, and with m too, or m lies beyond it.
TEST(Minimum, TheLastTrialPointGoesToTheEndThatDecides) {
  std::mt19937 random(41);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  int answered = 0;
  for (int i = 0; i < 1200; ++i) {
    const double width = std::pow(10., -11. + 4. * uniform(random));
    const double xl =
        (2. * uniform(random) - 1.) * width * std::pow(10., -2. + 2. * uniform(random));
    const double xu = xl + width;
    const double offset = -std::pow(10., -3. + 6. * uniform(random));
    const double level = 64. * eps * -offset;  // The rounding of the values, generously.
    const double scale = eps * -offset * std::pow(10., 2. * uniform(random)) / (width * width);
    const double lowest = xl + width * (-0.5 + 2. * uniform(random));
    const double tol = std::pow(10., -12. + 6. * uniform(random));
    std::vector<double> tried;
    const auto f = [&](double x) {
      tried.push_back(x);
      return scale * (x - lowest) * (x - lowest) + offset;
    };
    const double start = xl + width * (0.1 + 0.8 * uniform(random));
    const MinimumOptions options{.xl = xl, .xu = xu, .tol = tol, .itmax = 1000};
    const Search ample = search(f, start, options);
    if (tried.back() != xl && tried.back() != xu) continue;
    MinimumOptions short_of_it = options;
    short_of_it.itmax = ample.calls - 3;  // Every trial point but the last.
    const Search found = search(f, start, short_of_it);
    if (found.status == 3) continue;
    ++answered;
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " on [" +
                              std::to_string(xl) + ", " + std::to_string(xu) + "] status " +
                              std::to_string(found.status);
    const auto above_least = [&](double x) { return scale * (x - lowest) * (x - lowest); };
    if (found.status == 0) {
      EXPECT_LE(above_least(found.x), level) << where;
      EXPECT_TRUE((xl <= lowest && lowest <= xu) || above_least(xl) <= level ||
                  above_least(xu) <= level)
          << where;
    } else {
      ASSERT_TRUE(found.status == 1 || found.status == 2) << where;
      const double end = found.status == 1 ? xl : xu;
      EXPECT_LE(std::abs(above_least(found.x) - above_least(end)), level) << where;
      const bool beyond = found.status == 1 ? lowest <= end : lowest >= end;
      EXPECT_TRUE(beyond || above_least(end) <= level) << where;
    }
  }
  EXPECT_GE(answered, 50);
}

// s (x - m)² + o on an interval near 0 falls towards its upper end, beyond which its minimum m
// lies, by 5 to 300 rounding units of o across the interval: by fewer than 16 of them both ends
// count as the minimum, yet the values fall along a straight line far more than they stray from
// it. The search goes beyond the upper end, where the values fall, and never reports a point of
// the interval or below it as the minimum. Mirrored, the minimum lies below.
TEST(Minimum, AClearTrendPointsTheExtension) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 300; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double scale = std::pow(10., -2. + 4. * uniform(random));
    const double offset = -scale * std::pow(10., -2. + 3. * uniform(random));
    const double width = std::pow(10., -10. + 3. * uniform(random));
    const double end =
        (2. * uniform(random) - 1.) * width * std::pow(10., -3. + 3. * uniform(random));
    const double units = std::pow(10., 0.7 + 1.8 * uniform(random));
    // The fall across the interval, 2 s (m - x) width, is `units` rounding units of o.
    const double lowest = end + width + units * eps * -offset / (2. * scale * width);
    const LevelBottom bottom{.scale = scale, .lowest = lowest, .offset = offset};
    const Search found =
        search_bottom(bottom, sign, end, width, end + width * (0.2 + 0.6 * uniform(random)),
                      {.itmax = i % 4 < 2 ? -100 : -200});
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " units " +
                              std::to_string(units) + " status " + std::to_string(found.status);
    if (found.status == 3) continue;  // Far beyond a narrow interval the trials may run out.
    EXPECT_EQ(found.status, sign > 0. ? -2 : -1) << where;
    EXPECT_LE(above_least(bottom, sign, found.x), 64. * eps * -offset) << where;
  }
}

// exp(k (x - c)) - k (x - c) with c a third of a width to ten widths below an interval at,
// near or far from 0 overflows to infinity everywhere on it, and keeps doing so above it: those
// values say nothing of the side the minimum lies on. Given trials enough, the search turns from
// side to side, each time farther out, until it meets values that do not overflow, and finds c.
// Mirrored, c lies above.
TEST(Minimum, ValuesThatAllOverflowedAreSearchedOnBothSides) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 240; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double width = std::pow(10., -13. + 14. * uniform(random));
    const double end = i % 3 == 0 ? 0.
                                  : (2. * uniform(random) - 1.) * width *
                                        std::pow(10., -3. + 3. * uniform(random));
    const double lowest = end - width * std::pow(10., -0.5 + 1.5 * uniform(random));
    const double k = 709. * std::pow(10., 0.1 + 1.4 * uniform(random)) / (end - lowest);
    const auto f = [&](double x) {
      const double t = k * (sign * x - lowest);
      return std::exp(t) - t;
    };
    const double start = end + width * (0.2 + 0.6 * uniform(random));
    const double xl = sign > 0. ? end : -end - width;
    const Search found = search(f, sign * start, {.xl = xl, .xu = xl + width, .itmax = -1000});
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " below " +
                              std::to_string(end) + " status " + std::to_string(found.status);
    EXPECT_TRUE(found.status == -1 || found.status == -2) << where;
    // Within the search's tolerance of c, or level with its value 1 within the rounding.
    const double t = k * (sign * found.x - lowest);
    if (std::abs(sign * found.x - lowest) > 4e-6 * std::abs(lowest)) {
      EXPECT_LE(std::expm1(t) - t, 64. * eps * 2.) << where;
    }
  }
}

// s (x - m)⁴ - 10 s has a wide bottom, level within its rounding over a stretch some 4e-4 about m,
// and m lies one to ten such stretches below a narrow interval at or near 0. An extension that
// falls from its restart point can close in on a point on that bottom short of its far end, with
// the bracket's end beyond level with it: the far end is tried then, and where it is level too, the
// search goes on beyond it to a point whose value lies within the rounding of the least value, or
// runs out of trials, but ends nowhere short of the bottom.
TEST(Minimum, AWideBottomBeyondAnExtensionIsFollowed) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 240; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // Mirrored, the minimum lies above the interval.
    const double scale = std::pow(10., -3. + 4. * uniform(random));
    const double offset = -10. * scale;
    const double level = std::pow(16. * eps * -offset / scale, 0.25);  // Half the level stretch.
    const double lowest = -level * std::pow(10., uniform(random));
    const double near_end = i % 3 == 0 ? 0. : -std::pow(10., -15. + 3. * uniform(random));
    const double width = level * std::pow(10., -2. + 1.5 * uniform(random));
    const auto f = [&](double x) {
      const double d = sign * x - lowest;
      return scale * d * d * d * d + offset;
    };
    const double start = near_end + width * (0.2 + 0.6 * uniform(random));
    const Search found = search(
        f, sign * start, {.xl = sign * near_end, .xu = sign * (near_end + width), .itmax = -200});
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " beyond " +
                              std::to_string(width) + " status " + std::to_string(found.status);
    if (found.status == 3) continue;  // Far beyond a narrow interval the trials may run out.
    EXPECT_LE(found.status, 0) << where;
    EXPECT_GE(found.status, -2) << where;
    const double d = sign * found.x - lowest;
    EXPECT_LE(scale * d * d * d * d, 64. * eps * -offset) << where;  // Exactly f(x) - o.
  }
}

// s (x - m)² + o on an interval with an end at or near 0 has no value (NaN) between m and that
// end, from q on. Its level bottom about m lies inside, and a third to all of it fits between the
// interval's ends. A point without a value is no point level with the best one: the search
// reports the minimum found inside, never an end, whatever `itmax` allows. Mirrored, the end lies
// below.
TEST(Minimum, AnEndWithoutValueIsNoLevelEnd) {
  std::mt19937 random(23);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 400; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double scale = std::pow(10., -2. + 4. * uniform(random));
    const double offset = -scale * std::pow(10., 3. * uniform(random));
    const double level = std::sqrt(16. * eps * -offset / scale);  // Half the level bottom.
    const double end =
        i % 3 == 0 ? 0. : (2. * uniform(random) - 1.) * std::pow(10., -15. + 7. * uniform(random));
    const double width = 2. * level * std::pow(10., 0.3 + 1.2 * uniform(random));
    const double lowest = end - width * (0.2 + 0.6 * uniform(random));
    const double q = lowest + (end - lowest) * (0.3 + 0.6 * uniform(random));
    const auto f = [&](double x) {
      const double d = sign * x - lowest;
      return sign * x > q ? nan : scale * d * d + offset;
    };
    const double start = lowest - (lowest - end + width) * uniform(random);
    const int itmax = i % 4 < 2 ? 100 : -100;
    const double xl = sign > 0. ? end - width : -end;
    const Search found = search(f, sign * start, {.xl = xl, .xu = xl + width, .itmax = itmax});
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " NaN from " +
                              std::to_string(q) + " status " + std::to_string(found.status);
    EXPECT_EQ(found.status, 0) << where;
    const double d = sign * found.x - lowest;
    EXPECT_LE(scale * d * d, 64. * eps * -offset) << where;  // Exactly f(x) - o.
  }
}

// (x + B)² on [e, K e] near 0 falls towards e and far beyond it, level within its rounding over a
// stretch at e. The search goes beyond e and restarts from its best point inside its new interval:
// the warning about a start outside the interval is the caller's alone.
TEST(Minimum, TheStartWarningSpeaksOfTheCallersStart) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 120; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double lowest = -sign * std::pow(10., 3. + 3. * uniform(random));
    const double near_end = std::pow(10., -10. + 3. * uniform(random));
    const double far_end = near_end * std::pow(10., 0.5 + 1.5 * uniform(random));
    const bool outside = i % 3 == 0;  // The caller's start lies beyond the far end.
    const double start = outside ? 2. * far_end : near_end + (far_end - near_end) * 0.5;
    const auto f = [&](double x) { return (x - lowest) * (x - lowest); };
    const Search found =
        search(f, sign * start, {.xl = sign * near_end, .xu = sign * far_end, .itmax = -100});
    const std::string where = std::to_string(i) + ": " + std::to_string(lowest) + " beyond " +
                              std::to_string(near_end) + " status " + std::to_string(found.status) +
                              "\n" + found.messages;
    EXPECT_EQ(support::count_of(found.messages, "should be inside"), outside ? 1 : 0) << where;
    if (found.status != 3) {
      EXPECT_NEAR(found.x, lowest, 1e-5 * std::abs(lowest)) << where;
    }
  }
}

// exp(k (x - c)) - k (x - c) on [-e, w], narrower than the margin within which a best point counts
// as lying at an end near 0, falls towards w, beyond which lies its minimum c, and rises towards -e
// far beyond its rounding at every point the search tries between. The search spends no trial on
// -e, which those points already show not to be the minimum, and with positive `itmax` says the
// minimum lies above w.
TEST(Minimum, AnEndThePointsBeforeItRiseTowardsIsNotTried) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 120; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // Mirrored, the minimum lies below the interval.
    const double near_end = -std::pow(10., -15. + 2. * uniform(random));
    const double far_end = std::pow(10., -13. + 0.7 * uniform(random));
    const double lowest = far_end * (1.5 + 100. * uniform(random));
    const double k = std::pow(10., 13. + 1. * uniform(random));
    std::vector<double> trials;
    const auto f = [&](double x) {
      trials.push_back(x);
      const double t = k * (sign * x - lowest);
      return std::exp(t) - t;
    };
    const double start = near_end + (far_end - near_end) * (0.2 + 0.6 * uniform(random));
    const Search found =
        search(f, sign * start, {.xl = sign * near_end, .xu = sign * far_end, .itmax = 100});
    const std::string where = std::to_string(i) + ": " + std::to_string(far_end) + " k " +
                              std::to_string(k) + " status " + std::to_string(found.status);
    EXPECT_EQ(std::count(trials.begin(), trials.end(), sign * near_end), 0) << where;
    EXPECT_EQ(found.status, sign > 0. ? 2 : 1) << where;
    EXPECT_NEAR(found.x, sign * far_end, 1e-5 * far_end) << where;
  }
}

// exp(x) - 1 - P x with P just below 1 has its minimum at ln P, just below the end 0 of [0, W],
// and f(0) lies (1 - P)² / 2 above it, far more than the rounding of its terms near 1, while near
// 0 its values are their scatter. That is no rise: the minimum lies below the end, and the search
// reports so, or goes on to ln P. Mirrored, exp(-x) - 1 + P x falls towards the upper end 0.
TEST(Minimum, ScatterNearAnEndIsNoRise) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int i = 0; i < 240; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;  // The end 0 below or above the interval.
    const bool may_extend = i % 4 >= 2;
    const double p = 1. - std::pow(10., -6.5 + 2.5 * uniform(random));
    const double width = 0.5 + 2. * uniform(random);
    const auto f = [&](double x) { return std::exp(sign * x) - 1. - p * sign * x; };
    const double lowest = sign * std::log(p);
    const Search found = search(f, sign * width * (0.2 + 0.6 * uniform(random)),
                                {.xl = std::min(0., sign * width),
                                 .xu = std::max(0., sign * width),
                                 .itmax = may_extend ? -200 : 100});
    const std::string where = std::to_string(i) + ": 1 - P " + std::to_string(1. - p) + " x " +
                              std::to_string(found.x) + " status " + std::to_string(found.status);
    if (may_extend) {
      EXPECT_EQ(found.status, sign > 0. ? -1 : -2) << where;
      // f(ln P + d) - f(ln P) = P (exp(d) - 1 - d), about d² / 2: within the rounding of terms
      // near 2.
      const double d = found.x - lowest;
      EXPECT_LE(0.5 * d * d, 64. * eps * 2.) << where;
    } else {
      EXPECT_EQ(found.status, sign > 0. ? 1 : 2) << where;
      EXPECT_LE(std::abs(found.x), 1e-6 * width) << where;
    }
  }
}

// exp(x) - 1 - P x with P = 1 + d on an interval within 1e-12 of 0: its values there are the
// scatter of exp(x) about 1, level within it across the interval, but they fall by d per unit of x
// towards the minimum at ln P, above the interval, some ten or more rounding units across it.
// Where both ends count as the minimum, the trend of the values says which side it lies on.
// Mirrored, exp(-x) - 1 + P x falls towards the lower end.
TEST(Minimum, ATrendWithinTheScatterPointsToTheMinimum) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 240; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double d = std::pow(10., -3. + uniform(random));
    const double width = std::pow(10., -12.7 + 0.6 * uniform(random));
    const double near_end = -width * uniform(random);
    const auto f = [&](double x) { return std::exp(sign * x) - 1. - (1. + d) * sign * x; };
    const double xl = sign > 0. ? near_end : -near_end - width;
    const Search found =
        search(f, xl + width * (0.2 + 0.6 * uniform(random)), {.xl = xl, .xu = xl + width});
    const std::string where = std::to_string(i) + ": d " + std::to_string(d) + " width " +
                              std::to_string(width) + " status " + std::to_string(found.status);
    EXPECT_EQ(found.status, sign > 0. ? 2 : 1) << where;
  }
}

// A function that is constant, or falls for ever, beyond an interval anywhere and of any width
// keeps a search with many trials going beyond its ends until they would pass the largest finite
// number: every trial point it hands out is a number all the same.
TEST(Minimum, EveryTrialPointIsANumber) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(0., 1.);
  for (int i = 0; i < 120; ++i) {
    const double sign = i % 2 == 0 ? 1. : -1.;
    const double width = std::pow(10., -12. + 20. * uniform(random));
    const double xl = sign * width * std::pow(10., -3. + 6. * uniform(random)) - 0.5 * width;
    const bool constant = i % 4 < 2;
    int non_finite = 0;
    const auto f = [&](double x) {
      if (!std::isfinite(x)) ++non_finite;
      return constant ? 1. : -sign * x;  // Falling towards +inf, or mirrored towards -inf.
    };
    const Search found = search(f, xl + width * (0.2 + 0.6 * uniform(random)),
                                {.xl = xl,
                                 .xu = xl + width,
                                 .tol = std::pow(10., -12. + 6. * uniform(random)),
                                 .itmax = -900});
    EXPECT_EQ(non_finite, 0) << i << ": width " << width << " status " << found.status;
    EXPECT_TRUE(std::isfinite(found.x)) << i;
  }
}

TEST(Minimum, TrialPointsAreLimited) {
  const Search found = search(cosine, 2.5, {.itmax = 2});
  EXPECT_EQ(found.calls, 4);
  EXPECT_EQ(found.status, 3);
  EXPECT_THAT(found.messages, HasSubstr("Maximum number of 2 iterations exceeded!"));
}

}  // namespace
}  // namespace tessra
