#pragma once

#include <string>

#include "model/messages.hpp"

namespace beamlay {

/// What the installed FINESSE and its defaults file allow.
struct FinesseChecks {
  bool takes_wavelength = false;  ///< The input file may state the wavelength.
  bool passed = false;            ///< `kat` is there and is known to compute with that wavelength.
};

/// Checks for an input file `file` of `wavelength` metres. Each failure is a warning.
FinesseChecks check_finesse(const std::string& file, double wavelength, const Messages& messages);

}  // namespace beamlay
