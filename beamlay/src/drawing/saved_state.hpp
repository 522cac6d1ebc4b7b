#pragma once

#include "quillo/graphic_state.hpp"
#include "quillo/output.hpp"

namespace beamlay {

/// Follows a "GS": changes the graphic state for as long as it lives, then writes the "GR" and
/// tells the plot library that its former font is back.
class SavedState {
 public:
  explicit SavedState(quillo::SetOptions changes) {
    changes.sr = "s";
    quillo::ps_set(changes);
  }
  ~SavedState() {
    quillo::ps_out({"GR"});
    quillo::ps_set({.sr = "r"});
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
};

}  // namespace beamlay
