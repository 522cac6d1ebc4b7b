/*
 * Checks how an axis chooses its tics and how the items of a grid description become positions.
 * Tables of axes go through choose_tics, and the labels, joined into one string, are compared
 * together with the common power of ten. The first test also counts the tics and recomputes from
 * each label's text where it belongs. Input that allows no sensible result must come back empty.
 */
#include "frames/tics.hpp"

#include <gmock/gmock.h>

#include <cmath>

#include "frames/grid_positions.hpp"

namespace quillo {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

// Tics without a label are skipped, so the string shows the labels in the order of the tics.
std::string labels_of(const Tics& tics) {
  std::string labels;
  for (const Tic& tic : tics.tics) {
    if (tic.label) labels += (labels.empty() ? "" : " ") + tic.label->markup;
  }
  return labels;
}

TEST(Tics, LabelsAreRoundValues) {
  // The distances lie just below round numbers, so that labels exactly 20 mm apart still pass. The
  // third number decides when a power of ten is split off: with 3, 20000 reads 2.0 and the
  // exponent is 4; with 5 it is written out.
  const TicRules linear{19.999, 1.999, 3};
  const TicRules logarithmic{9.999, 0.999, 4};
  // From 0 to 100 on 100 mm, labels at every 20 stand 20 mm apart, and marks at every 2 make 51.
  // Three full decades with nine marks each make 3 * 9 + 1 = 28. Twelve decades on 48 mm leave 4
  // mm each, so powers of ten alone are marked and every third is labelled, 12 mm apart.
  const struct {
    AxisScale scale;
    TicRules rules;
    std::string labels;
    std::size_t count;
    int exponent = 0;
  } cases[] = {
      {{100., 0., 100.}, linear, "0 20 40 60 80 100", 51},
      {{100., 100., 0.}, linear, "100 80 60 40 20 0", 51},
      {{100., -0.3, 0.7}, linear, "-0.2 0.0 0.2 0.4 0.6", 51},
      {{100., 0., 1000.}, linear, "0 200 400 600 800 1000", 51},
      {{100., 0., 20000.}, linear, "0.0 0.5 1.0 1.5 2.0", 41, 4},
      {{100., 0., 20000.}, {19.999, 1.999, 5}, "0 5000 10000 15000 20000", 41},
      {{100., 0., 0.001}, linear, "0 2 4 6 8 10", 51, -4},
      {{100., 0., 400.}, linear, "0 100 200 300 400", 41},
      {{210., -100., 600.}, {24.999, 4.999, 5}, "-100 0 100 200 300 400 500 600", 36},
      // The tic numbers exceed the range of an int.
      {{100., 1e9, 1e9 + 1.}, {49.999, 1.999, 10}, "1000000000.0 1000000000.5 1000000001.0", 51},
      {{90., 1., 1000., false}, logarithmic, "1 10 100 1000", 28},
      {{120., 1e-6, 1., false}, logarithmic, "10^{-6} 10^{-5} 10^{-4} 0.001 0.01 0.1 1", 55},
      {{100., 100., 1., false}, logarithmic, "100 5 2 10 5 2 1", 19},
      // Without a labelled power of ten the labels read whole values.
      {{100., 3., 4., false}, logarithmic, "3 4", 2},
      {{60., 20., 80., false}, logarithmic, "20 30 50 70", 7},
      {{60., 80., 20., false}, logarithmic, "70 50 30 20", 7},
      {{60., 2e5, 8e5, false}, logarithmic, "2 3 5 7", 7, 5},
      {{60., 3e-7, 9e-7, false}, logarithmic, "3 4 6 8", 7, -7},
      {{60., 3e-4, 9e-4, false}, logarithmic, "0.0003 0.0004 0.0006 0.0008", 7},
      {{60., 1., 1.1, false}, logarithmic, "1", 1},
      // Where the distance leaves no labels, one still tells the magnitude.
      {{15., 2e5, 8e5, false}, logarithmic, "2", 7, 5},
      {{60., 10., 80., false}, {9.999, 0.999, 4, 4.}, "20 50", 8},
      {{48., 1e-6, 1e6, false}, logarithmic, "10^{-6} 0.001 1 1000 10^{6}", 13},
      {{20., 1e-11, 1e-10, false}, {9.999, 0.999, 20}, "0.00000000001 0.0000000001", 10},
  };
  for (const auto& [scale, rules, labels, count, exponent] : cases) {
    SCOPED_TRACE(labels);
    const Tics tics = choose_tics(scale, rules).value();
    EXPECT_EQ(labels_of(tics), labels);
    EXPECT_EQ(tics.tics.size(), count);
    EXPECT_EQ(tics.exponent, exponent);
    for (const Tic& tic : tics.tics) {
      if (!tic.label) continue;
      // The label 1.5 with the exponent 4 is 15000, three quarters of the way to 20000 and so at
      // 75 mm of 100. On the logarithmic axis from 1 to 1000 the label 10 lies at a third of 90
      // mm, 30 mm.
      const double value = std::stod(tic.label->number) * std::pow(10., exponent);
      const double share = scale.linear
                               ? (value - scale.vbeg) / (scale.vend - scale.vbeg)
                               : std::log(value / scale.vbeg) / std::log(scale.vend / scale.vbeg);
      EXPECT_NEAR(tic.along, share * scale.length, 1e-4) << value;
    }
  }
}

TEST(Tics, WideLabelsStandFurtherApart) {
  // Helvetica at 4 mm, selected at 4.8 mm: digits 2.6688 mm wide, points 1.3344 mm, minus signs
  // 1.5984 mm. Labels keep the gap that the label distance leaves between four digits, and at
  // least 0.8 mm.
  const auto extent = [](std::string_view markup) {
    double width = 0.;
    for (const char character : markup) {
      width += character == '.' ? 1.3344 : character == '-' ? 1.5984 : 2.6688;
    }
    return LabelReach{width / 2, width / 2};
  };
  // On 40 mm from 0 to 1000, steps of 200 would stand 8 mm apart, but 800 and 1000 need half
  // widths of 4.00 and 5.34 mm and a gap of 0.8 mm, together 10.14 mm. The step becomes 500.
  const struct {
    AxisScale scale;
    double label_distance;
    double mark_distance;
    std::string labels;
    int exponent = 0;
    int threshold = 3;
  } cases[] = {
      {{60., 0.001, 0.002}, 11.999, 1.999, "0.0010 0.0015 0.0020"},
      {{60., 99.99, 100.01}, 11.999, 1.999, "99.99 100.00 100.01"},
      {{60., 999., 1001.}, 11.999, 1.999, "0.999 1.000 1.001", 3},
      {{60., 1234.5, 1234.9}, 11.999, 1.999, "1.2346 1.2348", 3},
      {{90., 1e5, 1e5 + 1.}, 17.999, 1.999, "10.00000 10.00005 10.00010", 4},
      // Only as far apart as the labels need.
      {{90., 1000., 1001.}, 0.5, 1.999, "1.0000 1.0002 1.0004 1.0006 1.0008 1.0010", 3},
      // Further apart than four major intervals.
      {{60., 0.001, 0.002}, 11.999, 0.5, "0.0010 0.0015 0.0020"},
      // Four digits that would run into one another.
      {{40., 0., 1000.}, 7.999, 1.999, "0 500 1000"},
      // Short labels keep their places.
      {{100., 0., 100.}, 19.999, 1.999, "0 20 40 60 80 100"},
      {{100., -100., 100.}, 19.999, 1.999, "-100 -50 0 50 100"},
      // Whole values between powers of ten, at 0.8 of the size, on fewer multiples.
      {{60., 3e-4, 9e-4, false}, 11.999, 0.999, "0.0003 0.0004 0.0006 0.0008", 0, 4},
      {{45., 3e-4, 9e-4, false}, 8.999, 0.999, "0.0003 0.0005 0.0007", 0, 4},
  };
  for (const auto& [scale, label_distance, mark_distance, labels, exponent, threshold] : cases) {
    SCOPED_TRACE(labels);
    TicRules rules{label_distance, mark_distance, threshold};
    rules.label_reach = extent;
    rules.least_gap = 0.8;
    rules.four_digit_extent = 4 * 2.6688;
    const Tics tics = choose_tics(scale, rules).value();
    EXPECT_EQ(labels_of(tics), labels);
    EXPECT_EQ(tics.exponent, exponent);
  }
}

// Marks 1e-12 mm apart would number about 1e14 on the first axis. On the second no double lies
// between the two ends, which leaves no round values to step through.
TEST(Tics, HopelessAxesHaveNone) {
  EXPECT_FALSE(choose_tics({100., 0., 1.}, {20., 1e-12, 3}));
  EXPECT_FALSE(choose_tics({100., 1., std::nextafter(1., 2.)}, {20., 2., 3}));
}

TEST(GridPositions, ItemsNamePositionsInsideTheFrame) {
  const GridRange frame{0., 100., true, 0., 100.};
  // Positions on the border do not count: 100 yields nothing, and -50:+25 passes over 0 and begins
  // with 25. The start is a value on the axis but the step a distance in the frame: 0.5 on an axis
  // from 0 to 1 lies at 50, and +30 leads to 80.
  const struct {
    std::string_view item;
    GridRange range;
    std::vector<double> positions;
  } cases[] = {
      {"2.5E+01", frame, {25}},
      {"100", frame, {}},
      {"-50:+25", frame, {25, 50, 75}},
      {"100:-25", frame, {75, 50, 25}},
      {"0:240", frame, {40, 80}},
      {"10:+0", frame, {10}},
      {"50:/10", frame, {50, 5, 0.5, 0.05}},
      {"1:*10", {1., 1000., false, 1., 1000.}, {10, 100}},
      {"0:+25", {100., 0., true, 100., 0.}, {25, 50, 75}},
      {"0.5:+30", {0., 100., true, 0., 1.}, {50, 80}},
      {"0.25", {0., 100., true, 1., 0.}, {75}},
  };
  for (const auto& [item, range, positions] : cases) {
    // Pointwise also demands the same number of positions in the same order.
    EXPECT_THAT(grid_positions(item, range).value(), Pointwise(DoubleNear(1e-9), positions))
        << item;
  }
}

TEST(GridPositions, UnreadableAndEndlessItemsAreRefused) {
  // 1:*-1 would swing between 1 and -1 for ever, and 0:+1e-12 would take 5e12 steps to the border
  // at 5.
  for (const char* item : {"", "x", "1:", "1:+", ":+1", "1:*-1", "0:+1e-12"}) {
    EXPECT_FALSE(grid_positions(item, {-5., 5., true, -5., 5.})) << item;
  }
}

}  // namespace
}  // namespace quillo
