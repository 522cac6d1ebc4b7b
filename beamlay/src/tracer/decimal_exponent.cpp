#include "tracer/decimal_exponent.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "model/settings.hpp"

namespace beamlay {
namespace {

/// A whole number of any size, in words of 32 bits from the lowest on, with no zero word on top.
class Natural {
 public:
  explicit Natural(std::uint64_t n) {
    for (; n != 0; n >>= kWordBits) words_.push_back(static_cast<std::uint32_t>(n));
  }

  Natural& times(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words_) {
      carry += std::uint64_t{word} * factor;
      word = static_cast<std::uint32_t>(carry);
      carry >>= kWordBits;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }

  Natural& times_power_of_5(int count) {
    constexpr std::uint32_t kFiveToThe13 = 1'220'703'125;  // The most that fits a word.
    for (; count >= 13; count -= 13) times(kFiveToThe13);
    std::uint32_t rest = 1;
    for (; count > 0; --count) rest *= 5;
    return times(rest);
  }

  Natural& times_power_of_2(int count) {
    const int bits = count % kWordBits;
    if (bits > 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& word : words_) {
        const std::uint32_t high = word >> (kWordBits - bits);
        word = (word << bits) | carry;
        carry = high;
      }
      if (carry != 0) words_.push_back(carry);
    }
    words_.insert(words_.begin(), static_cast<std::size_t>(count / kWordBits), 0);
    return *this;
  }

  /// Of a number above 0.
  Natural& minus_one() {
    for (std::uint32_t& word : words_) {
      if (word-- != 0) break;
    }
    if (words_.back() == 0) words_.pop_back();
    return *this;
  }

  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
    if (a.words_.size() != b.words_.size()) return a.words_.size() <=> b.words_.size();
    return std::lexicographical_compare_three_way(a.words_.rbegin(), a.words_.rend(),
                                                  b.words_.rbegin(), b.words_.rend());
  }

 private:
  static constexpr int kWordBits = 32;
  std::vector<std::uint32_t> words_;
};

/// Whether `magnitude` rounds to 10^`power` or more: whether it is at least 10^power (1 - u / 2),
/// u = 10^-digits, the halfway point below. That halfway point itself rounds up, whether ties go
/// away from zero or to the even digit, since it lies between 99...9 and 100...0.
bool reaches(double magnitude, int power, int digits) {
  // With magnitude = m 2^q and k = digits - power: 2 m 2^q 10^k >= 2 10^digits - 1, in whole
  // numbers once each power of 2 and of 5 has gone to the side where it is positive.
  int q = 0;
  const double fraction = std::frexp(magnitude, &q);
  constexpr int kMantissaBits = std::numeric_limits<double>::digits;
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
  q -= kMantissaBits;
  const int k = digits - power;
  const int twos = q + 1 + k;
  const int fives = k;
  Natural left(m);
  Natural right = Natural(2).times_power_of_5(digits).times_power_of_2(digits).minus_one();
  (fives >= 0 ? left : right).times_power_of_5(std::abs(fives));
  (twos >= 0 ? left : right).times_power_of_2(std::abs(twos));
  return left >= right;
}

/// log10 of 1 / (1 - u / 2), u = 10^-digits: how far below a power of ten, in decades, the halfway
/// point below it lies. By the series of -ln(1 - x), whose further terms would not count.
constexpr std::array<double, kMostDigits + 1> kCarries = [] {
  std::array<double, kMostDigits + 1> carries{};
  double unit = 1.;
  for (double& carry : carries) {
    const double x = unit / 2;
    double sum = 0.;
    double power = 1.;
    for (int k = 1; k <= 60; ++k) {
      power *= x;
      sum += power / k;
    }
    carry = sum / std::numbers::ln10;
    unit /= 10;
  }
  return carries;
}();

/// How near a whole number the logarithm may come before it is checked exactly, relative to its
/// size: many times what std::log10 may be off by.
constexpr double kLogarithmMargin = 1e-14;

}  // namespace

int rounded_decimal_exponent(double magnitude, int digits) {
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return 0;
  digits = std::clamp(digits, 1, kMostDigits);
  // The exponent is the largest n at whose halfway point below 10^n the magnitude lies or beyond.
  const double lifted = std::log10(magnitude) + kCarries[static_cast<std::size_t>(digits)];
  const double below = std::floor(lifted);
  const double margin = kLogarithmMargin * std::max(1., std::abs(lifted));
  if (lifted - below > margin && below + 1 - lifted > margin) return static_cast<int>(below);
  const int nearest = static_cast<int>(std::round(lifted));
  return reaches(magnitude, nearest, digits) ? nearest : nearest - 1;
}

}  // namespace beamlay
