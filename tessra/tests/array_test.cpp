/*
 * Tests the arrays with free index bounds and the alloc_ functions that resize them. One test
 * applies random changes to an array and to a std::map and compares the two, another counts how
 * often growth moves the elements, and the rest fix default bounds, fill values, line length and
 * the messages for impossible sizes. The alloc_ results are mostly assigned back to the argument,
 * because the argument gives up its contents to the result.
 */
#include <limits>
#include <map>
#include <random>

#include "support/files_and_terminal.hpp"
#include "tessra/tessra.hpp"

namespace tessra {
namespace {

using testing::ElementsAre;

template <class Container>
auto elements_of(const Container& container) {
  // The parentheses matter: braces would make a vector holding the two iterators.
  return std::vector(container.begin(), container.end());
}

TEST(Array, AgreesWithAMapUnderRandomChanges) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> any(-20, 20);
  Array<std::string> array;
  std::map<int, std::string> model;
  for (int round = 0; round < 3000; ++round) {
    const std::string value = std::to_string(round);
    if (round % 3 == 0) {
      // In nearly half the draws the lower bound exceeds the upper one, which must leave both
      // array and model empty.
      const Bounds bounds{any(random), any(random)};
      array.set_bounds(bounds.lower, bounds.upper, value);
      std::erase_if(model, [&](const auto& entry) { return !bounds.contains(entry.first); });
      // emplace leaves an index that is already there alone, so only new indices get the value, as
      // set_bounds is expected to do.
      for (int i = bounds.lower; i <= bounds.upper; ++i) model.emplace(i, value);
    } else if (any(random) < 0) {
      // The new index is worked out before the array changes, since prepend moves the lower bound.
      model[array.lower() - 1] = value;
      array.prepend(value);
    } else {
      model[array.upper() + 1] = value;
      array.append(value);
    }
    const Array<std::string> copy = array;
    ASSERT_EQ(copy.size(), std::ssize(model));
    for (const auto& [i, expected] : model) ASSERT_EQ(copy(i), expected);
  }
}

TEST(Array, GrowthAtAlternateEndsRarelyMovesTheElements) {
  Array<bool> array(0, 0, true);
  int moves = 0;
  for (int i = 1; i <= 100000; ++i) {
    // Element 0 changes its address only when the storage is moved or the elements are shifted
    // within it.
    const bool* const before = &array(0);
    array.extend_to(i % 2 == 0 ? i : -i);
    moves += &array(0) != before ? 1 : 0;
  }
  // Doubling the room would take about 17 moves for 100000 elements at one end, so 34 for both;
  // growth by a fixed amount would take far more.
  EXPECT_LT(moves, 40);
  EXPECT_EQ(std::count(array.begin(), array.end(), true), 1);
}

#ifndef NDEBUG
TEST(Array, IndicesAreCheckedInDebugBuilds) {
  Array<int> array(-1, 3);
  array.truncate(2);
  EXPECT_DEATH(array(3), "contains");
  EXPECT_DEATH(Matrix<int>({1, 2}, {1, 2})(3, 1), "contains");
}
#endif

TEST(ArrayGrowth, VectorsDefaultToTheirOldBounds) {
  Array<int> a;
  a = alloc_iv(a, {.init = 5});
  // Index 1 keeps its 5 and the new indices -1 and 0 get 6. The next call adds index 2 without an
  // init, which gives 0.
  a = alloc_iv(a, {.lb = -1, .init = 6});
  Array<int> b = alloc_iv(a, {.ub = 2});
  EXPECT_FALSE(a.allocated());
  EXPECT_EQ(b.bounds(), (Bounds{-1, 2}));
  EXPECT_THAT(elements_of(b), ElementsAre(6, 6, 5, 0));
  b = alloc_iv(b, {.ub = -5});
  EXPECT_EQ(alloc_iv(b).bounds(), (Bounds{1, 0}));
}

TEST(ArrayGrowth, MatricesDefaultToOne) {
  Matrix<double> m({1, 3}, {1, 4}, 1.);
  m(2, 1) = 2.;
  m = alloc_rm(m, {.ub1 = 2, .ub2 = 2, .lb1 = 0, .init = 7.});
  // Elements come column by column: rows 0 to 2 of column 1 are 7, 1, 2. Row 0 is new and takes
  // the init, while the rest keeps its old values.
  EXPECT_THAT(elements_of(m), ElementsAre(7., 1., 2., 7., 1., 1.));
  EXPECT_THAT(elements_of(alloc_rm(m)), ElementsAre(1.));
  EXPECT_TRUE(m.empty());
}

TEST(ArrayGrowth, LinesKeepTheirDeclaredLength) {
  CharArray lines{"a  ", "bcde"};
  // The longest initial line sets the length to 4, so "123 56" is cut to "123 " and reads back
  // without its trailing blank.
  lines = alloc_ca(lines, {.ub = 4, .init = "123 56"});
  lines.set(4, "too long");
  EXPECT_EQ(lines.length(), 4);
  EXPECT_THAT(elements_of(lines), ElementsAre("a", "bcde", "123", "too"));
}

TEST(ArrayGrowth, ImpossibleSizesAreFatal) {
  // From -kMost to kMost there are 2^32 - 1 indices, more than an int can count; as a matrix of
  // complex numbers the size in bytes exceeds 64 bits too.
  constexpr int kMost = std::numeric_limits<int>::max();
  Matrix<Complex> m;
  EXPECT_FATAL(m = alloc_cm(m, {.ub1 = kMost, .ub2 = kMost, .lb1 = -kMost, .lb2 = -kMost}),
               "ALLOC_CM:\033[m\n     (Re)Allocation of complex matrix failed!");
  Array<bool> v;
  EXPECT_FATAL(v = alloc_lv(v, {.ub = kMost, .lb = -kMost}),
               "ALLOC_LV:\033[m\n     (Re)Allocation of logical vector failed!");
}

}  // namespace
}  // namespace tessra
