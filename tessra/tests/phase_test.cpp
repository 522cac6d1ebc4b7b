/*
 * Tests wrapping phases into one period and unwrapping them again, for vectors and matrices.
 * Unwrapping starts at a chosen point and follows the steps outward, with an optional mask that is
 * read and, for vectors, also written. Failures are checked through the captured terminal output.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using std::numbers::pi;
using support::capture;
using testing::ElementsAre;
using testing::HasSubstr;
using Values = std::vector<double>;

auto near(const Values& expected) {
  return testing::Pointwise(testing::DoubleNear(1e-9), expected);
}

// The period runs from cen - per/2, included, to cen + per/2, excluded, so pi becomes -pi. The
// sign of `per` does not matter, and -1e-20 must give 0 although adding 1 rounds to the excluded
// end.
TEST(Phase, WrapsIntoAHalfOpenPeriod) {
  EXPECT_THAT(wrap_v(Values{1.5 * pi, pi, -pi, -7.}), near({-0.5 * pi, -pi, -pi, 2. * pi - 7.}));
  EXPECT_THAT(wrap_v(Values{1., -0.25, -1e-20}, {.per = -1., .cen = 0.5}), near({0., 0.75, 0.}));
  EXPECT_TRUE(std::isnan(wrap_s(1., {.per = 0.})));
}

// The index `i0` counts from 1. After a step of 4, a step of 7 continues the trend better than its
// equivalent -3.
TEST(Phase, UnwrapsOutwardFromTheStart) {
  EXPECT_THAT(unwrap_v(Values{0., 3., -3., -2.}), near({0., 3., 2. * pi - 3., 2. * pi - 2.}));
  // Steps of 4, 7 and 7 with a period of 10 are followed only thanks to the trend.
  EXPECT_THAT(unwrap_v(Values{-8., 0., 4., 11., 18.}, {.per = 10., .off = 100., .i0 = 2}),
              near({92., 100., 104., 111., 118.}));
  EXPECT_THAT(unwrap_v(Values{0., 1e12 + 0.25}, {.per = 1.}), near({0., 0.25}));
}

TEST(Phase, InvalidPointsRepeatAndCoarseOnesAreMarked) {
  std::vector<int> valid = {1, 1, 2, 1, 1};
  Values result;
  const auto terminal = capture([&] {
    result = unwrap_v(Values{0., 1., std::nan(""), -8., -17.}, {.per = 10., .valid = valid});
  });
  EXPECT_THAT(result, near({0., 1., 1., 2., 3.}));
  // The mask is changed in place: the invalid 2 stays, while the last point drops from 1 to 0.
  EXPECT_THAT(valid, ElementsAre(1, 1, 2, 1, 0));
  EXPECT_THAT(terminal.err, HasSubstr("Unwrapping failed!  Point density too low."));
  EXPECT_FATAL(unwrap_v(result, {.i0 = 3, .valid = valid}),
               "Start point for unwrapping is an invalid point!");
}

TEST(Phase, UnwrapsATiltedPlaneAroundAHole) {
  Matrix<double> plane({1, 15}, {1, 13});
  for (int j = 1; j <= 13; ++j) {
    // Slopes below pi keep neighbouring steps unambiguous, and the plane is 0 at the start point
    // (6, 7), so unwrapping restores it without an offset.
    for (int i = 1; i <= 15; ++i) plane(i, j) = 0.9 * (i - 6) - 1.1 * (j - 7);
  }
  Matrix<int> valid({1, 15}, {1, 13}, 1);
  valid(9, 10) = valid(10, 10) = 0;
  const Matrix<double> result = unwrap_m(wrap_m(plane), {.i0 = 6, .j0 = 7, .valid = &valid});
  plane(9, 10) = plane(8, 10);   // From its neighbour in the line,
  plane(10, 10) = plane(10, 9);  // or from the line before when that is invalid too.
  EXPECT_THAT(Values(result.begin(), result.end()), near(Values(plane.begin(), plane.end())));
}

TEST(Phase, ImpossibleRequestsAreErrors) {
  const Values values = {0., 5.};
  std::vector<int> short_mask = {1};
  for (const UnwrapVectorOptions& options :
       std::vector<UnwrapVectorOptions>{{.per = 0.}, {.i0 = 0}, {.i0 = 3}, {.valid = short_mask}}) {
    // After an error the input comes back unchanged.
    EXPECT_THAT(capture([&] { EXPECT_EQ(unwrap_v(values, options), values); }).err,
                HasSubstr("ERROR in UNWRAP_V"));
  }
  const Values endless = {0., std::numeric_limits<double>::infinity()};
  EXPECT_THAT(capture([&] { unwrap_v(endless); }).err, HasSubstr("must be finite!"));
  EXPECT_THAT(capture([] { unwrap_m({}); }).err, HasSubstr("outside the array!"));
}

}  // namespace
}  // namespace tessra
