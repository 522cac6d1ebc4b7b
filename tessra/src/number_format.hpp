#pragma once

#include <string>

#include "format_code.hpp"

namespace tessra {

/// The number written by `code`. What does not fit the code is reported through `msg`.
std::string format_real(double x, const RealCode& code);
std::string format_integer(int n, IntegerCode code);

}  // namespace tessra
