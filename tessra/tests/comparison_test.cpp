/*
 * Tests comparison with a relative tolerance and rounding to significant digits or decimals.
 */
#include <limits>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

TEST(Comparison, ToleranceIsRelativeToTheMeanOfEitherSign) {
  for (const double sign : {1., -1.}) {
    EXPECT_TRUE(equal(sign, sign * 1.0009, {.rd = 0.001}));
    EXPECT_FALSE(equal(sign, sign * 1.0011, {.rd = 0.001}));
    EXPECT_FALSE(less(sign, sign + 0.0009, {.rd = 0.001}));
    EXPECT_TRUE(less(sign, sign + 0.0011, {.rd = 0.001}));
    EXPECT_FALSE(equal(sign, sign * std::numeric_limits<double>::infinity(), {.rd = 0.001}));
  }
}

// The order matters: the stored tolerance must still be 0 at the start, set_rd then changes it for
// the later calls, and rd overrides it for a single call.
TEST(Comparison, StoredToleranceServesBothRoutines) {
  EXPECT_FALSE(equal(1., 1.005));
  EXPECT_TRUE(equal(1., 1.005, {.set_rd = 0.01}));
  EXPECT_FALSE(less(1., 1.005));
  EXPECT_TRUE(less(1., 1.005, {.rd = 0.}));
}

TEST(Rounding, KeepsDigitsOrDecimals) {
  // With both given, ns wins over nd.
  EXPECT_DOUBLE_EQ(round(1234.5, {.ns = 2, .nd = 1}), 1200.);
  EXPECT_DOUBLE_EQ(round(0.012345, {.ns = 2}), 0.012);
  EXPECT_EQ(round(-2.5, {.nd = -1}), -3.);
  EXPECT_EQ(round(2.5, {}), 2.5);
  EXPECT_EQ(round(0., {.ns = 3}), 0.);
  // 10 to the power 400 overflows a double, so the value must come back unchanged.
  EXPECT_EQ(round(2.5, {.nd = 400}), 2.5);
}

}  // namespace
}  // namespace tessra
