// Single values as the ray-segment tables show them. The reports borrow these forms.
#pragma once

#include <string>

#include "model/settings.hpp"
#include "model/trace_records.hpp"

namespace beamlay {

/// The print table goes to the terminal, the write table to a file or a caller's array.
enum class TableKind { print, write };

/// The positions that a number field takes beyond its significant digits.
inline constexpr int kNumberFieldOverhead = 6;

/// `x` in engineering notation with `digits` significant digits, led by at least one blank. In the
/// print table the field keeps `digits` + `kNumberFieldOverhead` positions, and a longer exponent
/// takes the place of digits. The write table does so below 1e-9, where it gives the exponent two
/// digits; from 1e12 up it keeps the digits and widens the field.
std::string number_field(double x, int digits, TableKind kind = TableKind::print);

/// The same for 1 / `x`, with a mark in place of an infinite value.
std::string reciprocal_field(double x, int digits, TableKind kind = TableKind::print);

/// The letter of `action`; for r and t on a grating also the signed order and the record: "t+12".
std::string action_label(const Action& action, bool on_grating);

}  // namespace beamlay
