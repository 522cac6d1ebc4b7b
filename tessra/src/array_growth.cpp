#include "tessra/array_growth.hpp"

#include <utility>

#include "tessra/call_stack.hpp"

namespace tessra {
namespace {

template <class Vector>
Bounds default_bounds(const Vector& a) {
  if (!a.allocated()) return {1, 1};
  return a.empty() ? Bounds{1, 0} : Bounds{a.lower(), a.upper()};
}

template <class Vector, class T>
Vector grown(Vector& a, const VectorGrowth<T>& to, std::string_view name,
             std::string_view failure) {
  const CallScope scope(name);
  const Bounds old = default_bounds(a);
  if (!a.try_set_bounds(to.lb.value_or(old.lower), to.ub.value_or(old.upper), to.init)) {
    fatal(failure);
  }
  return std::move(a);
}

template <class T>
Matrix<T> grown(Matrix<T>& a, const MatrixGrowth<T>& to, std::string_view name,
                std::string_view failure) {
  const CallScope scope(name);
  if (!a.try_set_bounds({to.lb1, to.ub1}, {to.lb2, to.ub2}, to.init)) fatal(failure);
  return std::move(a);
}

}  // namespace

CharArray alloc_ca(CharArray& a, const VectorGrowth<std::string_view>& options) {
  return grown(a, options, "ALLOC_CA", "(Re)Allocation of character array failed!");
}

Array<bool> alloc_lv(Array<bool>& a, const VectorGrowth<bool>& options) {
  return grown(a, options, "ALLOC_LV", "(Re)Allocation of logical vector failed!");
}

Matrix<bool> alloc_lm(Matrix<bool>& a, const MatrixGrowth<bool>& options) {
  return grown(a, options, "ALLOC_LM", "(Re)Allocation of logical matrix failed!");
}

Array<Complex> alloc_cv(Array<Complex>& a, const VectorGrowth<Complex>& options) {
  return grown(a, options, "ALLOC_CV", "(Re)Allocation of complex vector failed!");
}

Matrix<Complex> alloc_cm(Matrix<Complex>& a, const MatrixGrowth<Complex>& options) {
  return grown(a, options, "ALLOC_CM", "(Re)Allocation of complex matrix failed!");
}

Array<double> alloc_rv(Array<double>& a, const VectorGrowth<double>& options) {
  return grown(a, options, "ALLOC_RV", "(Re)Allocation of real vector failed!");
}

Matrix<double> alloc_rm(Matrix<double>& a, const MatrixGrowth<double>& options) {
  return grown(a, options, "ALLOC_RM", "(Re)Allocation of real matrix failed!");
}

Array<int> alloc_iv(Array<int>& a, const VectorGrowth<int>& options) {
  return grown(a, options, "ALLOC_IV", "(Re)Allocation of integer vector failed!");
}

Matrix<int> alloc_im(Matrix<int>& a, const MatrixGrowth<int>& options) {
  return grown(a, options, "ALLOC_IM", "(Re)Allocation of integer matrix failed!");
}

}  // namespace tessra
