#include "reader/lens_equation.hpp"

#include <algorithm>
#include <cmath>

namespace beamlay {
namespace {

/// The relative error of the focal length at which an iteration ends.
constexpr double kAccuracy = 1e-6;
constexpr int kMostPasses = 1000;

bool solves(const LensProblem& problem, Curvatures c, double d) {
  return std::abs(problem.f * lens_power(c, problem.n, d) - 1) < kAccuracy;
}

/// Of the two roots the flatter one: c = 1 / ((n - 1) f (1 + sqrt(q))), q = 1 - d / (f n).
std::optional<Curvatures> solve_symmetric(const LensProblem& problem, Offset& offset) {
  double d = offset.dx;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    const double q = 1 - d / (problem.f * problem.n);
    if (!(q >= 0)) break;
    const double c = 1 / ((problem.n - 1) * problem.f * (1 + std::sqrt(q)));
    offset.sagittas = {sagitta(problem.rd[0], c), sagitta(problem.rd[1], c)};
    d = offset.apex().u;
    if (solves(problem, {c, c}, d)) return Curvatures{c, c};
  }
  return std::nullopt;
}

/// cu = (1 / (f (n - 1)) - ck) / (1 - ck (n - 1) d / n), approached in half steps.
std::optional<Curvatures> solve_one_side(const LensProblem& problem, std::size_t known,
                                         Offset& offset) {
  const std::size_t unknown = 1 - known;
  const double n = problem.n;
  const double ck = *problem.given[known];
  const auto cu_at = [&](double d) {
    return (1 / (problem.f * (n - 1)) - ck) / (1 - ck * (n - 1) * d / n);
  };

  const bool bulges = offset.least_thickness && problem.f > 0;
  Curvatures c = {ck, ck};
  c[unknown] = cu_at(offset.dx + (bulges ? std::max(0., offset.sagittas[known]) : 0.));
  for (int pass = 0; pass < kMostPasses; ++pass) {
    offset.sagittas[unknown] = sagitta(problem.rd[unknown], c[unknown]);
    const double d = offset.apex().u;
    if (solves(problem, c, d)) return c;
    c[unknown] = (cu_at(d) + c[unknown]) / 2;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Curvatures> solve_lens_equation(const LensProblem& problem, Offset& offset) {
  if (problem.given[0]) return solve_one_side(problem, 0, offset);
  if (problem.given[1]) return solve_one_side(problem, 1, offset);
  return solve_symmetric(problem, offset);
}

}  // namespace beamlay
