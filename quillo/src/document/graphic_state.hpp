// The library's record of the PostScript graphic state.
#pragma once

#include <bitset>
#include <optional>

#include "document/fonts.hpp"
#include "quillo/graphic_state.hpp"

namespace quillo {

struct State;

struct Font {
  int cfi = kHelvetica;  ///< Font index.
  double cfs = 5.;       ///< Font size in length units.
};

/// The part of the graphic state that the library must know. It has to be put back wherever the
/// document restores its graphic state.
struct Pen {
  Font font;
  double clw = 0.4;  ///< Line width in length units.
};

struct GraphicState {
  Pen pen;
  std::optional<Font> remembered;  ///< What `ps_set` with `sr` "s" has kept.
  std::bitset<nopf + 1> reenc;     ///< By index: the font has been re-encoded in this document.
};

/// Puts the pen back as it was when the scope ends.
class PenScope {
 public:
  explicit PenScope(Pen& pen) : pen_(pen), saved_(pen) {}
  ~PenScope() { pen_ = saved_; }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  Pen& pen_;
  Pen saved_;
};

/// Brackets a scope with "GS" and "GR", and puts the pen back to match.
class GraphicScope {
 public:
  explicit GraphicScope(State& state);
  ~GraphicScope();

 private:
  State& state_;
  PenScope pen_;
};

/// The work of the public `ps_set`, call chain included.
void ps_set(State& state, const SetOptions& options);

}  // namespace quillo
