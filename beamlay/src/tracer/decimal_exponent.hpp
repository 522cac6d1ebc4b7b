#pragma once

namespace beamlay {

/// The power of ten of `magnitude` (finite, not negative) once it is rounded to `digits`
/// significant digits, 1 to 50: that of 999.95 is 2 with 5 digits and 3 with 4. That of 0 is 0.
int rounded_decimal_exponent(double magnitude, int digits);

}  // namespace beamlay
