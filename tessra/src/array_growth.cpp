#include "tessra/array_growth.hpp"

#include <string>
#include <utility>

#include "tessra/call_stack.hpp"

namespace tessra {
namespace {

[[noreturn]] void allocation_failed(std::string_view what) {
  fatal("(Re)Allocation of " + std::string(what) + " failed!");
}

template <class Vector>
Bounds default_bounds(const Vector& a) {
  if (!a.allocated()) return {1, 1};
  return a.empty() ? Bounds{1, 0} : Bounds{a.lower(), a.upper()};
}

template <class Vector, class T>
Vector grown(Vector& a, const VectorGrowth<T>& to, std::string_view name, std::string_view what) {
  const CallScope scope(name);
  const Bounds old = default_bounds(a);
  if (!a.try_set_bounds(to.lb.value_or(old.lower), to.ub.value_or(old.upper), to.init)) {
    allocation_failed(what);
  }
  return std::move(a);
}

template <class T>
Matrix<T> grown(Matrix<T>& a, const MatrixGrowth<T>& to, std::string_view name,
                std::string_view what) {
  const CallScope scope(name);
  if (!a.try_set_bounds({to.lb1, to.ub1}, {to.lb2, to.ub2}, to.init)) allocation_failed(what);
  return std::move(a);
}

}  // namespace

CharArray alloc_ca(CharArray& a, const VectorGrowth<std::string_view>& options) {
  return grown(a, options, "ALLOC_CA", "character array");
}

Array<bool> alloc_lv(Array<bool>& a, const VectorGrowth<bool>& options) {
  return grown(a, options, "ALLOC_LV", "logical vector");
}

Matrix<bool> alloc_lm(Matrix<bool>& a, const MatrixGrowth<bool>& options) {
  return grown(a, options, "ALLOC_LM", "logical matrix");
}

Array<Complex> alloc_cv(Array<Complex>& a, const VectorGrowth<Complex>& options) {
  return grown(a, options, "ALLOC_CV", "complex vector");
}

Matrix<Complex> alloc_cm(Matrix<Complex>& a, const MatrixGrowth<Complex>& options) {
  return grown(a, options, "ALLOC_CM", "complex matrix");
}

Array<double> alloc_rv(Array<double>& a, const VectorGrowth<double>& options) {
  return grown(a, options, "ALLOC_RV", "real vector");
}

Matrix<double> alloc_rm(Matrix<double>& a, const MatrixGrowth<double>& options) {
  return grown(a, options, "ALLOC_RM", "real matrix");
}

Array<int> alloc_iv(Array<int>& a, const VectorGrowth<int>& options) {
  return grown(a, options, "ALLOC_IV", "integer vector");
}

Matrix<int> alloc_im(Matrix<int>& a, const MatrixGrowth<int>& options) {
  return grown(a, options, "ALLOC_IM", "integer matrix");
}

}  // namespace tessra
