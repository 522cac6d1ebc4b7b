#pragma once

#include <optional>
#include <string>

namespace tessra {

/// Seconds since some fixed moment, on a clock that never goes back.
double clock_seconds();

/// Local date, time and zone, such as "05 Mar 2026  14:07:09  +0100". The stamp is taken once and
/// then kept, so that a whole run shows one moment. `renew` true takes a new one; false never
/// takes one, and gives an empty text when there is none yet.
std::string dtz(std::optional<bool> renew = {});

}  // namespace tessra
