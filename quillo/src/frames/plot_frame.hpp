// The frame records and the mapping of user coordinates. Lengths are in internal units.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "document/messages.hpp"
#include "tessra/array.hpp"

namespace quillo {

struct State;

/// Sizes and differences up to this count as zero, and a logarithmic scale ends here.
inline constexpr double kNegligible = 1e-32;

/// One direction of a frame.
struct FrameAxis {
  bool lin = true;  ///< The scale is linear, not logarithmic.
  double bl = 0.;   ///< The left or bottom edge on the page.
  double len = 0.;  ///< Width or height.
  double beg = 0.;  ///< User coordinate at the left or bottom edge.
  double end = 0.;  ///< User coordinate at the opposite edge.
  double sc = 0.;   ///< Internal units per user unit, or per decade.
  double off = 0.;  ///< `scaled(beg)`.

  /// `user` itself, or its decimal logarithm on a logarithmic scale.
  double linearised(double user) const { return lin ? user : std::log10(user); }
  /// The length on the page of a difference, or of a factor on a logarithmic scale.
  double scaled(double user) const { return linearised(user) * sc; }
  /// Distance of a user coordinate from the left or bottom edge.
  double u2p(double user) const { return scaled(user) - off; }
};

/// The depth axis of a 3-D frame; all zero in a plain one.
struct DepthAxis {
  int quad = 0;      ///< Quadrant 0 to 3 of the view angle.
  double ang = 0.;   ///< Tilt from the vertical, to the left, in radians.
  double ddx = 0.;   ///< The back face lies this far to the left of the front face,
  double ddy = 0.;   ///< and this far above it.
  double zlen = 0.;  ///< Length on the page.
  double zbeg = 0.;  ///< User coordinate at the cut plane.
  double zend = 0.;  ///< User coordinate at the back face.
  double cut = 0.;   ///< Fraction that is cut away at the front.
};

/// The clip mode of a frame whose set-up has failed.
inline constexpr int kInvalidFrame = -1;

struct PlotFrame {
  int clip = 0;       ///< Above 0: drawings are clipped to the frame; below 0: they are skipped.
  bool fresh = true;  ///< Not yet set up on this page.
  FrameAxis x{};
  FrameAxis y{};
  DepthAxis depth{};
};

/// The frames from number 0 on; empty before the first page.
using FrameTable = tessra::Array<PlotFrame>;

/// Whether drawings in frame `nf` are silently skipped: the number is negative or the frame is
/// invalid. Every drawing routine asks this first.
bool is_skipped(const FrameTable& fr, int nf);

/// Whether frame `nf` has been set up on this page.
bool is_set_up(const FrameTable& fr, int nf);

/// Frame `nf`; fatal unless it has been set up. The reference lasts until the next `ps_frame`.
const PlotFrame& required_frame(const State& state, int nf);

/// The message of `required_frame`.
std::string missing_frame_text(int nf);

/// Grows the table until it holds frame `nf`, and returns that frame.
PlotFrame& alloc_fr(State& state, int nf);

/// Makes every frame fresh, for a new page.
void reset_frames(State& state);

/// The errors about the values of one direction.
struct RangeErrors {
  const char* empty;
  const char* non_positive;
};

inline constexpr RangeErrors kXErrors{"Begin and end values in X are equal!",
                                      "Non-positive X value in log scale!"};
inline constexpr RangeErrors kYErrors{"Begin and end values in Y are equal!",
                                      "Non-positive Y value in log scale!"};
inline constexpr RangeErrors kZErrors{"Begin and end values in Z are equal!",
                                      "Non-positive Z value in log scale!"};

/// If the range from `begin` to `end` is empty, reports that and marks `frame` invalid.
void check_range(PlotFrame& frame, double begin, double end, RangeErrors errors,
                 const Messages& messages);

/// The same if the range is not positive, as a logarithmic scale needs it.
void check_log_range(PlotFrame& frame, double begin, double end, RangeErrors errors,
                     const Messages& messages);

/// Whether frame `nf` is invalid; if so, notes that its plot is skipped.
bool give_up_if_invalid(const State& state, int nf);

/// The linearised form of a size in user units, or 0 for none. On a logarithmic scale it is a
/// factor, and one that is not positive gives the fatal message `non_positive`.
double linearised_size(const FrameAxis& axis, std::optional<double> size, const char* non_positive,
                       const Messages& messages);

}  // namespace quillo
