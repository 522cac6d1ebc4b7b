#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <regex>

#include "quillo/quillo.hpp"
#include "support/drawings.hpp"
#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"

namespace quillo {
namespace {

using support::Box;
using support::count_of;
using support::drawn_by;
using support::ink_of;
using testing::AllOf;
using testing::DoubleNear;
using testing::HasSubstr;
using testing::Not;
using testing::Pointwise;

/// Frame 1: 0 to 100 on a square from 50 to 150 mm.
void square_frame() {
  ps_frame(1, 0., 0., 100., 100., {.xbl = 50., .ybl = 50., .xlen = 100., .ylen = 100.});
}

std::string axis_text(AxisOptions options) {
  options.nf = 1;
  return drawn_by([&] {
    square_frame();
    ps_axis(options);
  });
}

TEST(Axes, LettersAndSidesPlaceLinesAndTics) {
  constexpr double kTic = 3.2;
  const struct {
    AxisOptions options;
    Box ink;
  } cases[] = {
      {{.ax = "x"}, {50, 50 - kTic, 150, 50}},
      {{.ax = ".x"}, {50, 150, 150, 150 + kTic}},
      {{.ax = " y"}, {50 - kTic, 50, 50, 150}},
      {{.ax = "yy"}, {50 - kTic, 50, 150 + kTic, 150}},
      {{.tm = 2, .ax = "x"}, {50, 50, 150, 50 + 2 * kTic}},
      {{.tm = 1, .ax = "xy"}, {50, 50, 150, 150}},
      {{.tm = 1, .ax = "y"}, {50 - kTic, 50, 50, 150}},
      {{.yb = 10., .tm = 0, .ax = "X", .yu = 20.}, {50, 80, 150, 80}},
      {{.alen = 50., .vb = 0., .ve = 1., .ang = std::numbers::pi / 2, .an = 0, .flen = 10.},
       {40 - kTic, 50, 50 + kTic, 100}},
  };
  for (const auto& [options, expected] : cases) {
    SCOPED_TRACE(options.ax.value_or("free"));
    axis_text(options);
    const Box ink = support::ink_boxes(support::drawing_file).at(0);
    EXPECT_NEAR(ink.left, expected.left, 0.3);
    EXPECT_NEAR(ink.bottom, expected.bottom, 0.3);
    EXPECT_NEAR(ink.right, expected.right, 0.3);
    EXPECT_NEAR(ink.top, expected.top, 0.3);
  }
}

TEST(Axes, DefaultTicsAndLabels) {
  const std::string page = axis_text({.ax = "X"});
  EXPECT_THAT(page, AllOf(HasSubstr("/my 0. def NP 500. 500. XL"), HasSubstr("1000. AX"),
                          HasSubstr(" 100. -32. TM"), HasSubstr("2. LW 980. -16. TM"),
                          HasSubstr("GS 200. -72. XL H"), HasSubstr("(20)S")));
  EXPECT_EQ(count_of(page, "-32. TM"), 11);
  EXPECT_EQ(count_of(page, "-16. TM"), 40);
  EXPECT_EQ(count_of(page, ")S"), 6);
  EXPECT_EQ(count_of(axis_text({.fs_tl = -1., .ax = "X"}), ")S"), 0);
}

TEST(Axes, TheTitleClearsWideLabels) {
  ink_of([] {
    square_frame();
    ps_axis({.nf = 1, .vb = 1e6, .ve = 2e6, .ex_tl = 9, .title = "\\ci2 Title", .ax = "Y"});
  });
  const support::Picture picture(support::drawing_file);
  double title_end = 0., labels_begin = 50.;
  for (double x = 0.; x < 50.; x += 0.2) {
    for (double y = 90.; y < 115.; y += 0.2) {
      if (picture.at(x, y) == support::Rgb{255, 0, 0}) title_end = x;
      if (picture.at(x, y) == support::Rgb{0, 0, 0}) labels_begin = std::min(labels_begin, x);
    }
  }
  EXPECT_LT(labels_begin, 30.);
  EXPECT_GT(title_end, labels_begin - 5.);
  EXPECT_LT(title_end, labels_begin);
}

TEST(Axes, NeighbouringLabelsKeepApart) {
  // On 60 mm the label distance is 12 mm. That leaves 1.3 mm between labels of four digits, which
  // wider ones keep too.
  for (const auto& [vb, ve] : {std::pair{0.001, 0.002},
                               {99.99, 100.01},
                               {999., 1001.},
                               {1234.5, 1234.9},
                               {1e5, 1e5 + 1.}}) {
    SCOPED_TRACE(vb);
    const std::string page = axis_text({.alen = 60., .vb = vb, .ve = ve, .ax = "X"});
    ASSERT_TRUE(support::runs_cleanly(support::drawing_file));
    const support::Picture picture(support::drawing_file);
    // Each label's ink, looked for halfway to its neighbours.
    std::vector<double> anchors;
    const std::regex anchor(R"(GS ([-0-9.]+) -72\. XL H)");
    for (std::sregex_iterator match(page.begin(), page.end(), anchor), end; match != end; ++match) {
      anchors.push_back(50. + std::stod((*match)[1]) / 10.);
    }
    ASSERT_GE(anchors.size(), 2U);
    std::vector<Box> labels;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      const double left = i == 0 ? 30. : 0.5 * (anchors[i - 1] + anchors[i]);
      const double right = i + 1 == anchors.size() ? 130. : 0.5 * (anchors[i] + anchors[i + 1]);
      labels.push_back(picture.ink_within({left, 40., right, 46.}));
    }
    for (std::size_t i = 1; i < labels.size(); ++i) {
      EXPECT_GT(labels[i].left - labels[i - 1].right, 1.3) << anchors[i];
    }
  }
  // Labels are measured in their own font: Courier is wider.
  EXPECT_EQ(count_of(axis_text({.alen = 60., .ve = 0.05, .ax = "X"}), ")S"), 6);
  EXPECT_EQ(count_of(axis_text({.alen = 60., .ve = 0.05, .ax = "X", .fn = "C"}), ")S"), 3);
}

/// Each axis on a page of its own, along the bottom of a frame with its labels below it, or for
/// the letter Y along its left side with its labels to the left.
void draw_on_pages(const std::vector<AxisOptions>& axes) {
  const auto terminal = support::capture([&] {
    drawn_by([&] {
      for (std::size_t i = 0; i < axes.size(); ++i) {
        if (i > 0) ps_init();
        if (axes[i].ax == "Y") {
          ps_frame(1, 0., 0., 1., 1.,
                   {.xbl = 100., .ybl = 20., .xlen = 10., .ylen = *axes[i].alen});
        } else {
          ps_frame(1, 0., 0., 1., 1.,
                   {.xbl = 20., .ybl = 150., .xlen = *axes[i].alen, .ylen = 10.});
        }
        ps_axis(axes[i]);
      }
    });
  });
  EXPECT_EQ(terminal.err, "");
}

/// The tic labels of each page, as Ghostscript shows them, from left to right: the texts that
/// hold only digits, points and minus signs.
std::vector<std::vector<support::ShownText>> tic_labels_per_page() {
  std::vector<std::vector<support::ShownText>> pages = support::shown_texts(support::drawing_file);
  for (auto& page : pages) {
    std::erase_if(page, [](const support::ShownText& shown) {
      return shown.text.empty() || shown.text.find_first_not_of("0123456789.-") != shown.text.npos;
    });
    std::ranges::sort(page, {}, [](const support::ShownText& shown) { return shown.box.left; });
  }
  return pages;
}

std::string described(const AxisOptions& axis, const std::vector<support::ShownText>& labels) {
  std::string text = "font " + std::to_string(axis.fi.value_or(9)) +
                     (axis.logsc.value_or(false) ? ", log " : ", linear ") +
                     std::to_string(*axis.vb) + " to " + std::to_string(*axis.ve) + " on " +
                     std::to_string(*axis.alen) + " mm, fs_tl " + std::to_string(*axis.fs_tl) +
                     ", d_tl " + (axis.d_tl ? std::to_string(*axis.d_tl) : "default") + ", unit '" +
                     std::string(axis.unit) + "':";
  for (const support::ShownText& label : labels) text += " " + label.text;
  return text;
}

/// A seeded table of axes: lengths, ranges, fonts, sizes, distances, thresholds and units.
std::vector<AxisOptions> generated_axes(bool logarithmic, int count, unsigned seed) {
  std::mt19937 random(seed);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto chance = [&](double share) { return uniform(0., 1.) < share; };
  constexpr std::string_view kUnits[] = {"", "mm", "1", "2", "3"};
  std::vector<AxisOptions> axes;
  for (int i = 0; i < count; ++i) {
    AxisOptions axis{.nf = 1, .alen = uniform(15., 150.), .logsc = logarithmic, .ax = "X"};
    axis.fs_tl = uniform(1., 6.);
    axis.fi = std::uniform_int_distribution<int>(1, 35)(random);
    if (chance(0.6)) axis.d_tl = *axis.fs_tl * uniform(1., 8.);
    if (chance(0.5)) axis.d_tm = *axis.fs_tl * uniform(0.2, 1.5);
    if (chance(0.5)) axis.ex_tl = std::uniform_int_distribution<int>(2, 8)(random);
    axis.unit = kUnits[std::uniform_int_distribution<std::size_t>(0, 4)(random)];
    if (logarithmic) {
      axis.vb = std::pow(10., uniform(-9., 9.));
      axis.ve = *axis.vb * std::pow(10., chance(0.5) ? uniform(0.05, 1.) : uniform(1., 12.));
    } else {
      const double magnitude = std::pow(10., uniform(-6., 8.));
      axis.vb = chance(0.3) ? -magnitude : magnitude * uniform(-1., 1.);
      axis.ve = *axis.vb + magnitude * std::pow(10., uniform(-4., 0.5));
      if (chance(0.2)) axis.vb = -*axis.ve;
    }
    // Around the axes that once went wrong: negative labels, a single decade, a small font with
    // a large distance, many powers of ten on a short axis.
    if (chance(0.3)) {
      const double scatter = uniform(0.9, 1.1);
      const int example = std::uniform_int_distribution<int>(0, 3)(random);
      if (logarithmic && example < 2) {
        axis.vb = (example == 0 ? 1.5e-4 : 1.1e5) * scatter;
        axis.ve = (example == 0 ? 9.5e-4 : 9.9e5) * scatter;
        axis.alen = uniform(15., 30.);
        axis.ex_tl = example == 0 ? 4 : 6;
      } else if (logarithmic) {
        axis.vb = std::pow(10., -std::round(uniform(4., 30.)));
        axis.ve = 1. / *axis.vb;
      } else if (example < 2) {
        axis.vb = -250. * scatter;
        axis.ve = -50. * scatter;
        axis.alen = uniform(36., 44.);
        axis.fs_tl = uniform(3.5, 4.5);
        axis.d_tl.reset();
      } else if (chance(0.5)) {
        // Wide labels on a short axis.
        axis.vb = -106831. * uniform(0.999, 1.001);
        axis.ve = *axis.vb + 335. * scatter;
        axis.alen = 36. * scatter;
        axis.fs_tl = 6. * scatter;
        axis.ex_tl = 2;
        axis.d_tl.reset();
        axis.d_tm.reset();
        axis.unit = "";
      } else {
        axis.vb = -9999. * scatter;
        axis.ve = 9999. * scatter;
        axis.alen = 100. * scatter;
        axis.d_tl = 30. * scatter;
        axis.fs_tl = uniform(2., 5.);
        axis.unit = "";
      }
    }
    if (chance(0.3)) std::swap(*axis.vb, *axis.ve);
    axes.push_back(axis);
  }
  return axes;
}

/// The ink of neighbouring labels keeps a fifth of the font size apart, and more where needed.
void expect_labels_keep_apart(const AxisOptions& axis,
                              const std::vector<support::ShownText>& labels) {
  const double least_gap = 0.2 * *axis.fs_tl - 0.01;
  for (std::size_t i = 1; i < labels.size(); ++i) {
    EXPECT_GE(labels[i].box.left - labels[i - 1].box.right, least_gap) << described(axis, labels);
  }
}

TEST(Axes, LinearLabelsKeepApartAndSmallerFontsNeverThinThem) {
  // Each axis twice: as generated, and with labels half the size at the same distances.
  std::vector<AxisOptions> axes;
  for (AxisOptions axis : generated_axes(false, 300, 16)) {
    axis.d_tl = axis.d_tl.value_or(2. * *axis.fs_tl);
    axis.d_tm = axis.d_tm.value_or(0.5 * *axis.fs_tl);
    axes.push_back(axis);
    axis.fs_tl = 0.5 * *axis.fs_tl;
    axes.push_back(axis);
  }
  draw_on_pages(axes);
  const auto pages = tic_labels_per_page();
  ASSERT_EQ(pages.size(), axes.size());
  // Between neighbouring labels, in the values they read.
  const auto closest = [](const std::vector<support::ShownText>& labels) {
    double interval = INFINITY;
    for (std::size_t i = 1; i < labels.size(); ++i) {
      interval =
          std::min(interval, std::abs(std::stod(labels[i].text) - std::stod(labels[i - 1].text)));
    }
    return interval;
  };
  for (std::size_t i = 0; i < axes.size(); i += 2) {
    const auto& large = pages[i];
    const auto& small = pages[i + 1];
    expect_labels_keep_apart(axes[i], large);
    expect_labels_keep_apart(axes[i + 1], small);
    // The ends that a unit option keeps clear grow with the font, and may leave the larger one
    // fewer places.
    if (axes[i].unit == "1" || axes[i].unit == "2" || axes[i].unit == "3") continue;
    // A label that fits in the smaller font has room in the larger one too.
    if (!small.empty()) {
      EXPECT_GE(large.size(), 1U) << described(axes[i], large) << "\n"
                                  << described(axes[i + 1], small);
    }
    if (large.size() < 2) continue;
    EXPECT_GE(small.size(), 2U) << described(axes[i], large) << "\n"
                                << described(axes[i + 1], small);
    EXPECT_LE(closest(small), closest(large) * (1. + 1e-9)) << described(axes[i], large) << "\n"
                                                            << described(axes[i + 1], small);
  }
}

TEST(Axes, LogarithmicLabelsKeepApartAndTellTheMagnitude) {
  const std::vector<AxisOptions> axes = generated_axes(true, 300, 17);
  draw_on_pages(axes);
  const auto pages = tic_labels_per_page();
  ASSERT_EQ(pages.size(), axes.size());
  for (std::size_t i = 0; i < axes.size(); ++i) {
    const AxisOptions& axis = axes[i];
    const auto& labels = pages[i];
    expect_labels_keep_apart(axis, labels);

    // The tics: at 1 to 9 times the powers of ten where their marks may be 1/20 decade apart,
    // else at every so many powers of ten from the begin.
    const double fs = *axis.fs_tl;
    const double length = *axis.alen;
    const double ub = std::log10(*axis.vb);
    const double ue = std::log10(*axis.ve);
    const double decade = length / std::abs(ue - ub);
    const double tol = 1e-6 * length;
    const double marks = (axis.d_tm.value_or(0.25 * fs) - tol) / decade;
    const double labels_apart =
        (axis.d_tl.value_or(std::max(2. * fs, std::min(2.5 * fs, 0.2 * length))) - tol) / decade;
    const bool after_begin = axis.unit == "2" || axis.unit == "3";
    const bool before_end = axis.unit == "1" || axis.unit == "3";
    const auto may_label = [&](double along) {
      return (!after_begin || along > fs) && (!before_end || along < length - fs);
    };
    const double rising = ue > ub ? 1. : -1.;
    const double group = std::ceil(marks);
    const double labelled_decades = std::ceil(labels_apart);
    bool any_place = false;
    std::optional<double> first_decade;  // The first labelled power of ten along the axis.
    const double first = rising > 0. ? std::floor(ub) : std::ceil(ub);
    for (double k = first; (k - ue) * rising <= 1.; k += rising * (marks <= 0.05 ? 1. : group)) {
      for (int m = 1; m <= (marks <= 0.05 ? 9 : 1); ++m) {
        const double along = (k + std::log10(m) - ub) / (ue - ub) * length;
        if (along <= -tol || along > length + tol || !may_label(along)) continue;
        any_place = true;
        if (m == 1 && !first_decade && std::fmod(k, labelled_decades) == 0.) first_decade = k;
      }
    }
    if (any_place) {
      EXPECT_GE(labels.size(), 1U) << described(axis, labels);
    }
    if (!first_decade) continue;
    const int k = static_cast<int>(*first_decade);
    const std::string expected = std::abs(k) >= axis.ex_tl.value_or(4) ? "10" + std::to_string(k)
                                 : k >= 0                              ? "1" + std::string(k, '0')
                                          : "0." + std::string(-k - 1, '0') + "1";
    EXPECT_TRUE(
        std::ranges::any_of(labels, [&](const auto& label) { return label.text == expected; }))
        << expected << " missing: " << described(axis, labels);
  }
}

TEST(Axes, TwoLinearLabelsStayWhereTwoFit) {
  // Round values r and -r just inside the ends, on axes long enough for the labels of 0 and r,
  // however wide their glyphs: no glyph of these fonts is wider than 0.85 font sizes with its
  // slant. Labels at the round intervals of the tics between them may still run together.
  std::mt19937 random(19);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::vector<AxisOptions> axes;
  std::vector<double> rounds;
  while (axes.size() < 300) {
    const double round = std::pow(10., std::floor(uniform(-8., 6.))) * (axes.size() % 2 + 1) * 2.;
    const double end = round * uniform(1.001, 1.05);
    const double fs = uniform(1.5, 6.);
    AxisOptions axis{.nf = 1,
                     .alen = uniform(15., 100.),
                     .vb = axes.size() % 3 == 0 ? end : -end,
                     .ve = axes.size() % 3 == 0 ? -end : end,
                     .ex_tl = std::uniform_int_distribution<int>(2, 8)(random),
                     .ax = axes.size() % 4 == 0 ? "Y" : "X",
                     .fi = std::uniform_int_distribution<int>(1, 34)(random)};
    axis.fs_tl = fs;
    if (axes.size() % 5 == 0) axis.d_tl = fs * uniform(1., 3.);
    // The widest label, with the factor taken out at most nine characters.
    const double widest = 9. * 0.85 * fs;
    const double apart = *axis.alen * round / end;  // Between the places of -r and r.
    if (0.5 * apart < widest + 0.2 * fs) continue;
    axes.push_back(axis);
  }
  draw_on_pages(axes);
  const std::vector<std::vector<support::ShownText>> pages =
      support::shown_texts(support::drawing_file);
  ASSERT_EQ(pages.size(), axes.size());
  for (std::size_t i = 0; i < axes.size(); ++i) {
    std::vector<support::ShownText> labels = pages[i];
    std::erase_if(labels, [](const support::ShownText& shown) {
      return shown.text.empty() || shown.text.find_first_not_of("0123456789.-") != shown.text.npos;
    });
    EXPECT_GE(labels.size(), 2U) << axes[i].ax.value_or("") << " axis, "
                                 << described(axes[i], labels);
  }
}

TEST(Axes, LabelsThatNeedExactlyTheirSpacingKeepIt) {
  // Where the label distance asks for more than the interval of four or five major tics gives,
  // labels keep that interval when they need no more room than four digits: upright labels on a y
  // axis, whose reach along it is their height; four digits; four characters of Courier. Such a fit
  // is exact, so that it holds for every length and font size, and rounding must not undo it.
  std::mt19937 random(21);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto whole = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  struct Case {
    AxisOptions axis;
    double interval;  ///< Between the labels, in values.
  };
  std::vector<Case> cases;
  for (int i = 0; i < 180; ++i) {
    const int kind = i % 3;  // Upright on a y axis, four digits, four characters of Courier.
    // Tics every `multiple` × 10^k; majors every 5 or 2 of them; labels every 4 majors after 10s,
    // else every 5.
    const int multiple = kind == 0 ? std::array{2, 5, 10}[whole(0, 2)] : 10;
    const double power = kind == 0 ? std::pow(10., whole(-3, 3)) : kind == 1 ? 1. : 0.001;
    const double step = multiple * power;
    const double majors = multiple == 5 ? 2. : 5.;
    const double interval = (multiple == 10 ? 4. : 5.) * majors * step;
    const double spacing = uniform(8., 40.);  // Between the labels, on the page.
    const double slope = spacing / interval;
    // From the begin to the end: a label interval at least twice; four digits or four characters
    // from -9.95 to -1 throughout.
    double vb = kind == 0   ? interval * (whole(-8, 8) + (i % 4 == 0 ? 0. : uniform(0.05, 0.95)))
                : kind == 1 ? uniform(1000., 4000.)
                            : uniform(-9.95, -8.);
    double ve = vb + interval * uniform(2.1, kind == 2 ? 2.9 : 4.5);
    if (i % 4 == 1) ve = interval * std::ceil(ve / interval);
    const double length = (ve - vb) * slope;
    if (i % 5 == 0) std::swap(vb, ve);
    // The mark distance in values picks the tic step: its mantissa above 5, 2 to 5, or below 2.
    const double mantissa = multiple == 10  ? uniform(5.5, 9.5)
                            : multiple == 5 ? uniform(2.5, 4.5)
                                            : uniform(1.1, 1.9);
    const double tolerance = 1e-6 * length;
    AxisOptions axis{.nf = 1,
                     .alen = length,
                     .vb = vb,
                     .ve = ve,
                     .ex_tl = 9,
                     .d_tm = mantissa * power * slope + tolerance,
                     .ax = kind == 0 ? "Y" : "X",
                     .fi = kind == 2 ? whole(1, 4) : whole(1, 34)};
    // Above two major intervals the labels stand every four or five, also where the distance asks
    // for more: from just above two to three interval widths, and the interval itself.
    const double major_length = majors * step * slope;
    axis.d_tl = i % 6 == 3 ? spacing + tolerance : uniform(2.2 * major_length, 3. * spacing);
    // Small enough that these labels leave a fifth of the font size between them.
    axis.fs_tl = std::min(uniform(1., 6.), spacing / (kind == 0 ? 1.5 : 4.));
    cases.push_back({axis, interval});
  }
  // Each case again with its length and font size changed within rounding, and with its length
  // changed by 3e-7 mm.
  std::vector<AxisOptions> axes;
  for (const Case& test : cases) {
    AxisOptions axis = test.axis;
    axes.push_back(axis);
    axis.alen = *axis.alen * (1. + 4e-16);
    axis.fs_tl = *axis.fs_tl * (1. - 4e-16);
    axes.push_back(axis);
    axis.alen = *test.axis.alen + 3e-7;
    axes.push_back(axis);
  }
  draw_on_pages(axes);
  const std::vector<std::vector<support::ShownText>> pages =
      support::shown_texts(support::drawing_file);
  ASSERT_EQ(pages.size(), axes.size());
  for (std::size_t i = 0; i < axes.size(); ++i) {
    const AxisOptions& axis = axes[i];
    const double interval = cases[i / 3].interval;
    const bool vertical = axis.ax == "Y";
    const auto begin = [&](const support::ShownText& label) {
      return vertical ? label.box.bottom : label.box.left;
    };
    const auto end = [&](const support::ShownText& label) {
      return vertical ? label.box.top : label.box.right;
    };
    std::vector<support::ShownText> labels = pages[i];
    std::erase_if(labels, [](const support::ShownText& shown) {
      return shown.text.empty() || shown.text.find_first_not_of("0123456789.-") != shown.text.npos;
    });
    std::ranges::sort(labels, {}, begin);
    // Every multiple of the interval on the axis, from its begin.
    std::vector<double> expected;
    const double low = std::min(*axis.vb, *axis.ve);
    const double high = std::max(*axis.vb, *axis.ve);
    const double slack = 1e-6 * (high - low);
    for (double k = std::ceil((low - slack) / interval); k * interval <= high + slack; ++k) {
      expected.push_back(k * interval);
    }
    if (*axis.vb > *axis.ve) std::ranges::reverse(expected);
    std::vector<double> shown;
    for (const support::ShownText& label : labels) shown.push_back(std::stod(label.text));
    EXPECT_THAT(shown, Pointwise(DoubleNear(1e-6 * interval), expected))
        << (vertical ? "y axis, " : "x axis, ") << described(axis, labels);
    for (std::size_t k = 1; k < labels.size(); ++k) {
      EXPECT_GE(begin(labels[k]) - end(labels[k - 1]), 0.2 * *axis.fs_tl - 0.01)
          << described(axis, labels);
    }
  }
}

TEST(Axes, LabelsExactlyAFontSizeFromAClearedEndStayOut) {
  // The unit options 1, 2 and 3 leave out the labels within the font size of the end, of the begin
  // or of both, and one exactly that far away too. Each axis has labels on every major tic, the
  // first and the last exactly `fs_tl` from the ends; it is drawn as given and with its length or
  // font size changed by a few rounding units, which must not bring a label back.
  std::mt19937 random(5);
  const auto whole = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  struct Case {
    AxisOptions axis;
    std::vector<double> expected;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 120; ++i) {
    const bool vertical = i % 2 == 0;  // Upright labels on a y axis read across it.
    const double interval = 5. * std::pow(10., whole(-1, 1));  // Between majors, in values.
    const double spacing = std::array{12., 15., 20., 24., 25., 30.}[whole(0, 5)];  // On the page.
    // The ends lie this share of the spacing beyond the first and the last label.
    const double share = vertical ? std::array{0.25, 0.4, 0.5, 0.6, 0.75}[whole(0, 4)]
                                  : std::array{0.125, 0.2}[whole(0, 1)];
    const int first = whole(-6, 6);
    const int count = whole(2, 8);  // Label intervals from the first to the last.
    const std::string_view unit = std::array{"1", "2", "3"}[i % 3];
    AxisOptions axis{.nf = 1,
                     .alen = (count + 2. * share) * spacing,
                     .vb = (first - share) * interval,
                     .ve = (first + count + share) * interval,
                     .fs_tl = share * spacing,
                     .ex_tl = 9,
                     // Tics every fifth of the interval, majors every fifth tic, labels on each.
                     .d_tl = 0.8 * spacing,
                     .d_tm = 0.14 * spacing,
                     .unit = unit,
                     .ax = vertical ? "Y" : "X",
                     .fi = whole(1, 35)};
    // The labels from the begin: without the first where the begin is kept clear (2, 3), without
    // the last where the end is (1, 3).
    std::vector<double> expected;
    for (int k = first; k <= first + count; ++k) expected.push_back(k * interval);
    if (i % 5 == 0) {
      std::swap(axis.vb, axis.ve);
      std::ranges::reverse(expected);
    }
    if (unit != "2") expected.pop_back();
    if (unit != "1") expected.erase(expected.begin());
    cases.push_back({axis, expected});
    for (const int units : {1, -1, 4, -4}) {
      AxisOptions changed = axis;
      changed.alen = *axis.alen * (1. + units * std::numeric_limits<double>::epsilon());
      cases.push_back({changed, expected});
      changed = axis;
      changed.fs_tl = *axis.fs_tl * (1. + units * std::numeric_limits<double>::epsilon());
      cases.push_back({changed, expected});
    }
  }
  std::vector<AxisOptions> axes;
  for (const Case& test : cases) axes.push_back(test.axis);
  draw_on_pages(axes);
  const auto pages = tic_labels_per_page();
  ASSERT_EQ(pages.size(), axes.size());
  for (std::size_t i = 0; i < axes.size(); ++i) {
    std::vector<support::ShownText> labels = pages[i];
    std::ranges::sort(labels, {}, [&](const support::ShownText& label) {
      return axes[i].ax == "Y" ? label.box.bottom : label.box.left;
    });
    std::vector<double> shown;
    for (const support::ShownText& label : labels) shown.push_back(std::stod(label.text));
    EXPECT_THAT(shown, Pointwise(DoubleNear(1e-9), cases[i].expected))
        << axes[i].ax.value_or("") << " axis, " << described(axes[i], labels);
  }
}

TEST(Axes, PowersOfTenAcrossTheAxisKeepApart) {
  // Labels that read across the axis take its room with their height, which the raised exponent
  // of a power of ten adds to: on y axes with upright labels, and on x axes with labels turned a
  // quarter round.
  std::mt19937 random(18);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto whole = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<AxisOptions> axes;
  for (int i = 0; i < 300; ++i) {
    const bool upright = i % 3 != 0;
    AxisOptions axis{.nf = 1,
                     .alen = uniform(15., 150.),
                     .vb = std::pow(10., -whole(0, 30)),
                     .ve = std::pow(10., whole(1, 30)) * uniform(0.5, 2.),
                     .logsc = true,
                     .ex_tl = whole(1, 4),
                     .ang_tl = upright ? (i % 2 == 0 ? 0. : std::numbers::pi)
                                       : (i % 2 == 0 ? 0.5 : -0.5) * std::numbers::pi,
                     .ax = upright ? "Y" : "X",
                     .fi = whole(1, 35)};
    axis.fs_tl = uniform(1., 6.);
    if (i % 4 != 0) axis.d_tl = *axis.fs_tl * uniform(0.5, 3.);
    if (i % 5 == 0) std::swap(*axis.vb, *axis.ve);
    axes.push_back(axis);
  }
  draw_on_pages(axes);
  const std::vector<std::vector<support::ShownText>> pages =
      support::shown_texts(support::drawing_file);
  ASSERT_EQ(pages.size(), axes.size());
  std::size_t neighbours = 0;
  for (std::size_t i = 0; i < axes.size(); ++i) {
    const bool vertical = axes[i].ax == "Y";
    // Along the axis.
    const auto begin = [&](const support::ShownText& label) {
      return vertical ? label.box.bottom : label.box.left;
    };
    const auto end = [&](const support::ShownText& label) {
      return vertical ? label.box.top : label.box.right;
    };
    std::vector<support::ShownText> labels = pages[i];
    std::erase_if(labels, [](const support::ShownText& shown) {
      return shown.text.empty() || shown.text.find_first_not_of("0123456789.-") != shown.text.npos;
    });
    std::ranges::sort(labels, {}, begin);
    EXPECT_FALSE(labels.empty()) << described(axes[i], labels);
    neighbours += labels.empty() ? 0 : labels.size() - 1;
    for (std::size_t k = 1; k < labels.size(); ++k) {
      EXPECT_GE(begin(labels[k]) - end(labels[k - 1]), 0.2 * *axes[i].fs_tl - 0.01)
          << (vertical ? "y axis, " : "x axis, ") << described(axes[i], labels);
    }
  }
  // Most axes hold several labels.
  EXPECT_GT(neighbours, 3 * axes.size());
}

TEST(Axes, UnitFactorAndEndLabels) {
  EXPECT_THAT(axis_text({.ve = 2e4, .unit = "photons per second and watt", .ax = "X"}),
              AllOf(HasSubstr("(1.5)S"), HasSubstr("(4)S"), HasSubstr("second and watt)S")));
  EXPECT_THAT(axis_text({.unit = "1", .ax = "X"}), AllOf(HasSubstr("(0)S"), Not(HasSubstr("(1"))));
  EXPECT_THAT(axis_text({.unit = "2", .ax = "X"}),
              AllOf(HasSubstr("(100)S"), Not(HasSubstr("(0)"))));
  EXPECT_EQ(count_of(axis_text({.unit = "3", .ax = "X"}), ")S"), 4);
}

TEST(Axes, GivenLabelsAndTics) {
  const std::string page = axis_text(
      {.tlt = R"(a ;out;b\;c)", .ptl = {15., 101., 35., 45.}, .ptm = {15., -1.}, .ax = "X"});
  EXPECT_THAT(page, AllOf(HasSubstr("GS 150. -72. XL H GS (a)P"), HasSubstr("(b;c)S"),
                          HasSubstr("4. LW 150. -32. TM")));
  EXPECT_EQ(count_of(page, ")S"), 2);
  EXPECT_EQ(count_of(page, "-32. TM"), 1);
  EXPECT_EQ(count_of(page, "-16. TM"), 51);
  EXPECT_EQ(count_of(axis_text({.ve = 1e99, .tlt = "a", .ptl = {0.}, .ax = "X"}), ")S"), 1)
      << "given labels take no common factor";
}

TEST(Axes, LogarithmicAxis) {
  const std::string page = axis_text({.alen = 90., .vb = 1., .ve = 1e3, .logsc = true, .ax = "X"});
  EXPECT_THAT(page, AllOf(HasSubstr("2. LW 90.31 -16. TM"),
                          HasSubstr("4. LW 300. -16. TM 300. -32. TM"), HasSubstr("(1000)S")));
  EXPECT_EQ(count_of(page, ")S"), 4);
  // Without a power of ten on the axis its factor stands at the end.
  EXPECT_THAT(axis_text({.alen = 60., .vb = 3e-7, .ve = 9e-7, .logsc = true, .ax = "X"}),
              AllOf(HasSubstr("(3)S"), HasSubstr("(8)S"), HasSubstr("(10)S"), HasSubstr("(-7)S")));
}

TEST(Axes, GridLinesStandAtTheLabels) {
  ink_of([] {
    ps_frame(
        1, 2e4, 1., 0., 1e4,
        {.xbl = 50., .ybl = 50., .xlen = 100., .ylen = 100., .logy = true, .ax = "XY", .glw = 1.});
  });
  const support::Picture picture(support::drawing_file);
  for (int mm = 55; mm < 150; mm += 5) {
    EXPECT_EQ(picture.inked(mm, 62.), mm % 25 == 0) << mm;
    EXPECT_EQ(picture.inked(62., mm), mm % 25 == 0) << mm;
  }
  EXPECT_EQ(picture.at(75., 62.), (support::Rgb{204, 204, 204}));
  EXPECT_THAT(axis_text({.ax = "X", .glc = 2, .glw = 0.}), Not(HasSubstr("GS RC1")));
  EXPECT_THAT(axis_text({.ax = "x", .glc = 2}), Not(HasSubstr("GS RC1")));
  EXPECT_THAT(support::capture([] {
                axis_text({.fs_tl = 0.5, .d_tl = 0.1, .d_tm = 0.1, .ax = "X", .glc = 2});
              }).err,
              HasSubstr("Too many grid lines in Y direction!"));
}

TEST(Axes, LettersFollowTheDataAxesOfA3dFrame) {
  const auto axes = [](double ang, std::string_view ax) {
    return drawn_by([&] {
      ps_frame3d(1, 0., 1., 0., 100., 1., 1e3,
                 {.xbl = 100.,
                  .ybl = 50.,
                  .xlen = 80.,
                  .zlen = 60.,
                  .ylen = 70.,
                  .logz = true,
                  .ang = ang,
                  .ax = ax});
    });
  };
  const double tilt = std::numbers::pi / 6.;
  const double quarter = std::numbers::pi / 2.;
  // The back face lies 60 sin 30° mm to the left and 60 cos 30° mm higher.
  const auto front = AllOf(HasSubstr("NP 1000. 500. XL"), HasSubstr("800. AX"));
  const auto depth = AllOf(HasSubstr("NP 700. 1019.62 XL -60. RT"), HasSubstr("600. AX"));
  EXPECT_THAT(axes(tilt, "X"), AllOf(front, HasSubstr("(1.0)S")));
  EXPECT_THAT(axes(tilt + quarter, "X"), AllOf(depth, HasSubstr("(1.0)S")));
  EXPECT_THAT(axes(tilt + quarter, "Y"), AllOf(front, HasSubstr("(100)S")));
  EXPECT_THAT(axes(tilt, "ZY"), AllOf(HasSubstr("NP 700. 1019.62 XL 90. RT"), depth));

  axes(tilt, "Bx");
  const Box box = support::ink_boxes(support::drawing_file).at(0);
  EXPECT_NEAR(box.left, 70., 0.5);
  EXPECT_NEAR(box.right, 180., 0.5);
  EXPECT_NEAR(box.bottom, 50., 0.5);
  EXPECT_NEAR(box.top, 171.96, 0.5);
}

TEST(Axes, TheCurrentFontSurvives) {
  EXPECT_THAT(drawn_by([] {
                square_frame();
                ps_axis({.nf = 1, .ax = "XY", .fn = "TR"});
                ps_text(1, "\\bf");
              }),
              HasSubstr("10 50. SF"));
}

TEST(Axes, UnusableAxesAreSkipped) {
  const std::pair<AxisOptions, std::string> cases[] = {
      {{.vb = 0., .ve = 1.}, "A free axis needs"}, {{.vb = 100., .ax = "X"}, "differ"},
      {{.ve = NAN, .ax = "X"}, "finite"},          {{.d_tl = INFINITY, .ax = "X"}, "finite"},
      {{.ax = "X", .xu = NAN}, "finite"},
  };
  for (const auto& test : cases) {
    EXPECT_THAT(
        support::capture([&] { EXPECT_THAT(axis_text(test.first), Not(HasSubstr("NP"))); }).err,
        HasSubstr(test.second));
  }
}

TEST(Axes, FatalErrors) {
  EXPECT_FATAL(axis_text({.ax = "z"}), "Frame 1 has not been set up as 3D frame!");
  EXPECT_FATAL(axis_text({.alen = -2., .ax = "x"}), "Axis length has the illegal value -2.00E0 !");
  EXPECT_FATAL(axis_text({.d_tm = 0., .ax = "x"}), "tic marks (d_tm) must be positive!");
  EXPECT_FATAL(axis_text({.logsc = true, .ax = "x"}), "Log scale has start or end value <= 0. !");
  EXPECT_FATAL(drawn_by([] { ps_axis({.nf = 9}); }), "A frame #9 has not yet been set up!");
}

TEST(Grid, DrawsBothListsAndSkipsBadItems) {
  const auto terminal = support::capture([] {
    ink_of([] {
      square_frame();
      ps_grid(1, {.xg = "1 0, oops, 60:+20", .yg = "30", .ci = 2, .lw = 1.});
      ps_grid(1, {.xg = "50", .gbeg = 1., .gend = 1.});
    });
  });
  EXPECT_THAT(terminal.err, AllOf(HasSubstr("oops"), HasSubstr("gbeg")));
  const support::Picture picture(support::drawing_file);
  for (int value = 0; value <= 100; value += 10) {
    EXPECT_EQ(picture.inked(50 + value, 145.), value == 10 || value == 60 || value == 80) << value;
    EXPECT_EQ(picture.inked(145., 50 + value), value == 30) << value;
  }
  EXPECT_EQ(picture.at(55., 80.), (support::Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace quillo
