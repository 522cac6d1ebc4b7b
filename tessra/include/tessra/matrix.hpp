#pragma once

#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>

#include "tessra/array.hpp"
#include "tessra/message.hpp"

namespace tessra {

/// A two-dimensional array with any bounds, stored with the first index running fastest.
/// Indices are checked unless NDEBUG is defined.
template <class T>
class Matrix {
 public:
  /// An empty matrix.
  Matrix() = default;
  /// A matrix with these bounds of the first and the second index, all elements `fill`:
  /// `Matrix<int>({0, n}, {1, 3})`.
  Matrix(Bounds first, Bounds second, const T& fill = T{}) { set_bounds(first, second, fill); }

  /// The bounds of the first index.
  [[nodiscard]] Bounds bounds1() const { return empty() ? Bounds{} : first_; }
  /// The bounds of the second index.
  [[nodiscard]] Bounds bounds2() const { return empty() ? Bounds{} : second_; }
  [[nodiscard]] bool empty() const { return elements_.empty(); }
  [[nodiscard]] bool contains(int i, int j) const {
    return bounds1().contains(i) && bounds2().contains(j);
  }

  T& operator()(int i, int j) { return elements_(position(i, j)); }
  const T& operator()(int i, int j) const { return elements_(position(i, j)); }

  T* begin() { return elements_.begin(); }
  T* end() { return elements_.end(); }
  const T* begin() const { return elements_.begin(); }
  const T* end() const { return elements_.end(); }

  /// Gives the matrix new bounds. Elements within both the old and the new ones stay; the others
  /// are `fill`. A lack of memory is fatal.
  void set_bounds(Bounds first, Bounds second, const T& fill = T{}) {
    if (!try_set_bounds(first, second, fill)) fatal("(Re)Allocation of matrix failed!");
  }
  /// Like `set_bounds`, but a lack of memory gives false and leaves the matrix as it was.
  [[nodiscard]] bool try_set_bounds(Bounds first, Bounds second, const T& fill = T{}) {
    if (first.size() > 0 && second.size() > std::numeric_limits<int>::max() / first.size()) {
      return false;
    }
    Matrix resized;
    resized.first_ = first;
    resized.second_ = second;
    const auto count = static_cast<int>(first.size() * second.size());
    if (!resized.elements_.try_set_bounds(0, count - 1, fill)) return false;
    move_shared_elements_to(resized);
    *this = std::move(resized);
    return true;
  }

 private:
  [[nodiscard]] int position(int i, int j) const {
    assert(contains(i, j));
    return (i - first_.lower) + (j - second_.lower) * static_cast<int>(first_.size());
  }

  void move_shared_elements_to(Matrix& target) {
    const Bounds shared1 = bounds1().shared_with(target.bounds1());
    const Bounds shared2 = bounds2().shared_with(target.bounds2());
    for (int dj = 0; dj < shared2.size(); ++dj) {
      for (int di = 0; di < shared1.size(); ++di) {
        const int i = shared1.lower + di;
        const int j = shared2.lower + dj;
        target(i, j) = std::move((*this)(i, j));
      }
    }
  }

  Array<T> elements_;
  Bounds first_;
  Bounds second_;
};

}  // namespace tessra
