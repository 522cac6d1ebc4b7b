/*
 * Checks the numeric results of the point transformation and of the sequence generator, including
 * their fatal messages. Small cases have values that can be worked out by hand, while long ones
 * expose accumulated rounding.
 */
#include <cmath>
#include <numbers>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using Values = std::vector<double>;

// Pointwise also demands equal lengths. The tolerance is needed because cos(pi/2) does not come
// out as exactly zero.
auto near(const Values& expected) {
  return testing::Pointwise(testing::DoubleNear(1e-12), expected);
}

TEST(Affine, ScalesThenRotatesThenShifts) {
  // Coordinates are x, y pairs: (1,0) scales to (2,0), turns to (0,2) and shifts to (10,22).
  const Values xy = {1., 0., 0., 1.};
  EXPECT_THAT(
      affine(2, xy, {.sx = 2., .sy = 3., .ang = std::numbers::pi / 2., .dx = 10., .dy = 20.}),
      near({10., 22., 7., 20.}));
  // With `sy` left out, y is scaled by `sx` too, so (0,1) becomes (0,2).
  EXPECT_THAT(affine(2, xy, {.sx = 2.}), near({2., 0., 0., 2.}));
  EXPECT_FATAL(affine(3, xy), "Too few coordinates for 3 points!");
}

TEST(Vector, SpacesLinearlyByCellsOrGeometrically) {
  double step = 0.;
  EXPECT_THAT(vector(3, 1.), near({1., 2., 3.}));
  // `end` wins over `step`: the spacing is 0.5, not 9.
  EXPECT_THAT(vector(3, 0., {.end = 1., .step = 9.}), near({0., 0.5, 1.}));
  EXPECT_THAT(vector(2, 0., {.end = 1., .mid = true}), near({0.25, 0.75}));
  EXPECT_THAT(vector(3, 1., {.expo = 10}), near({1., 10., 100.}));
  // With `expo = 1` the factor comes from the ends: the square root of 9 is 3. `mid` changes
  // nothing here.
  EXPECT_THAT(vector(3, -1., {.end = -9., .expo = 1, .mid = true}), near({-1., -3., -9.}));
  EXPECT_THAT(vector(1, 2., {.end = 5., .step_used = &step}), near({2.}));
  EXPECT_EQ(step, 3.);
}

TEST(Vector, LongSequencesDoNotDrift) {
  // Adding 0.1 a million times would miss this bound by far.
  EXPECT_NEAR(vector(1000001, 0., {.step = 0.1}).back(), 1e5, 1e-10);
  EXPECT_EQ(vector(71, 1., {.expo = 2}).back(), std::ldexp(1., 70));
}

TEST(Vector, BadArgumentsAreFatal) {
  EXPECT_FATAL(vector(0, 1.), "Number of points less then 1 (npt=0)!");
  EXPECT_FATAL(vector(3, 0., {.end = 1., .expo = 1}), "'beg' must not be zero!");
  EXPECT_FATAL(vector(3, -1., {.end = 1., .expo = 1}), "must not have opposite signs!");
}

}  // namespace
}  // namespace tessra
