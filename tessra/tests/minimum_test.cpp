#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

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

TEST(Minimum, TrialPointsAreLimited) {
  const Search found = search(cosine, 2.5, {.itmax = 2});
  EXPECT_EQ(found.calls, 4);
  EXPECT_EQ(found.status, 3);
  EXPECT_THAT(found.messages, HasSubstr("Maximum number of 2 iterations exceeded!"));
}

}  // namespace
}  // namespace tessra
