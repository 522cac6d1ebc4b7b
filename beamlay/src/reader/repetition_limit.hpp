#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "model/model.hpp"
#include "reader/locator.hpp"

namespace beamlay {

/// A few lines that include one another several times over can stand for more than any machine
/// holds. This ends such a read. Data that are read for the first time are free, however long.
class RepetitionLimit {
 public:
  /// Whether the data called `name` have been included before.
  bool is_repeated(std::string_view name) { return !included_.emplace(name).second; }

  /// Counts a text of `length` characters that is gone through once more. Fatal beyond the limit.
  void count_text(std::size_t length, const Locator& where) {
    count(1 + static_cast<long long>(length / kLineLength), where);
  }

  /// Takes note of the records added since the last call, and counts them if `repeated`.
  void count_records(const Model& model, bool repeated, const Locator& where) {
    const long long records = static_cast<long long>(model.ns()) + model.gd.size();
    if (repeated) count(records - records_, where);
    records_ = records;
  }

 private:
  static constexpr std::size_t kLineLength = 128;  ///< A longer text counts as several lines.
  static constexpr long long kLimit = 2'000'000;   ///< Lines and records together.

  void count(long long amount, const Locator& where) {
    total_ += amount;
    if (total_ > kLimit) where.fatal("Repeated includes exceed 2000000 lines and surfaces!");
  }

  std::set<std::string> included_;
  long long records_ = 0;
  long long total_ = 0;
};

}  // namespace beamlay
