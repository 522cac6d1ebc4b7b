// New bounds for an array, keeping its contents: `a = alloc_iv(a, {.ub = 8});`.
//
// Each routine returns an array with the requested bounds and leaves `a` unallocated. Elements
// within both the old and the new bounds keep their values. A lack of memory is fatal.
#pragma once

#include <complex>
#include <optional>
#include <string_view>

#include "tessra/array.hpp"
#include "tessra/char_array.hpp"
#include "tessra/matrix.hpp"

namespace tessra {

template <class T>
struct VectorGrowth {
  std::optional<int> ub{};  ///< Upper bound; default the old one (0 if empty, 1 if unallocated).
  std::optional<int> lb{};  ///< Lower bound; default the old one (1 if empty or unallocated).
  T init{};                 ///< The value of new elements; default zero, false or blank.
};

/// Absent bounds are 1, whatever the old ones were.
template <class T>
struct MatrixGrowth {
  int ub1 = 1;  ///< Upper bound of the first index.
  int ub2 = 1;  ///< Upper bound of the second index.
  int lb1 = 1;  ///< Lower bound of the first index.
  int lb2 = 1;  ///< Lower bound of the second index.
  T init{};     ///< The value of new elements; default zero or false.
};

using Complex = std::complex<double>;

/// Lines of text; the declared length stays that of `a`.
[[nodiscard]] CharArray alloc_ca(CharArray& a, const VectorGrowth<std::string_view>& options = {});

/// Logical, complex, real and integer vectors.
[[nodiscard]] Array<bool> alloc_lv(Array<bool>& a, const VectorGrowth<bool>& options = {});
[[nodiscard]] Array<Complex> alloc_cv(Array<Complex>& a, const VectorGrowth<Complex>& options = {});
[[nodiscard]] Array<double> alloc_rv(Array<double>& a, const VectorGrowth<double>& options = {});
[[nodiscard]] Array<int> alloc_iv(Array<int>& a, const VectorGrowth<int>& options = {});

/// Logical, complex, real and integer matrices.
[[nodiscard]] Matrix<bool> alloc_lm(Matrix<bool>& a, const MatrixGrowth<bool>& options = {});
[[nodiscard]] Matrix<Complex> alloc_cm(Matrix<Complex>& a,
                                       const MatrixGrowth<Complex>& options = {});
[[nodiscard]] Matrix<double> alloc_rm(Matrix<double>& a, const MatrixGrowth<double>& options = {});
[[nodiscard]] Matrix<int> alloc_im(Matrix<int>& a, const MatrixGrowth<int>& options = {});

}  // namespace tessra
