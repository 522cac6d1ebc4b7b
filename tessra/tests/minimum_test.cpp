#include <cmath>
#include <functional>
#include <numbers>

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

TEST(Minimum, TrialPointsAreLimited) {
  const Search found = search(cosine, 2.5, {.itmax = 2});
  EXPECT_EQ(found.calls, 4);
  EXPECT_EQ(found.status, 3);
  EXPECT_THAT(found.messages, HasSubstr("Maximum number of 2 iterations exceeded!"));
}

}  // namespace
}  // namespace tessra
