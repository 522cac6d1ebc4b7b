#pragma once

#include <string>
#include <string_view>

#include "model/settings.hpp"
#include "tessra/number_text.hpp"

namespace beamlay {

/// Writes the numbers of a report in engineering notation with the digits that the settings ask
/// for, but no fewer than that notation needs.
class ReportNumbers {
 public:
  /// `lead` is how the format code begins.
  explicit ReportNumbers(const Settings& settings, std::string_view lead = "E-0.")
      : code_(std::string(lead) + std::to_string(settings.format.report_digits()) + "e+") {}

  std::string operator()(double x) const { return tessra::r2c(x, code_); }

 private:
  std::string code_;
};

}  // namespace beamlay
