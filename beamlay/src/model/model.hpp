// The optical model. Records refer to one another by index; lengths are in the layout's unit.
#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "beamlay/results.hpp"
#include "model/lens_table.hpp"
#include "model/messages.hpp"
#include "model/surface.hpp"
#include "tessra/array.hpp"

namespace beamlay {

/// The pseudo-surface on which the first segment of a trace ends.
inline constexpr int kBeamStart = 0;
/// The first of the four surfaces around the whole layout. Those of the frames lie below it.
inline constexpr int kLayoutOutline = -4;

constexpr bool is_layout_outline(int isf) {
  return kLayoutOutline <= isf && isf < kBeamStart;
}

/// The pseudo-component for the medium in which a beam starts, until its component is known.
inline constexpr int kStartMedium = -1;
/// The pseudo-component for the space outside all components.
inline constexpr int kOutside = 0;

/// The medium number of a component that encloses nothing.
inline constexpr int kNoVolume = -1;
/// Media are numbered from 0 up to this.
inline constexpr int kHighestMedium = 1'000'000;

constexpr bool is_medium_number(long long n) {
  return 0 <= n && n <= kHighestMedium;
}

/// The error message for any other number.
std::string bad_medium_number();

/// Ray segments that run through the same part of a component and so share one thermal lens.
struct HeatedRegion {
  Point from;       ///< The start of the first of them, with which the others are compared.
  Point to;         ///< Its end.
  double ang = 0.;  ///< Its direction in radians.
  PerPlane segd{};  ///< The refractive power of their heat, per length unit.
};

struct Component {
  int med = 0;  ///< The medium inside, or kNoVolume.
  std::vector<HeatedRegion> heat;

  bool has_volume() const { return med >= 0; }
};

struct Medium {
  double rix = 0.;  ///< Refractive index; below 1: undefined.
  double abs = 0.;  ///< Power absorption coefficient, per length unit.
  double tlc = 0.;  ///< Thermal-lens coefficient, in length units per watt.
};

/// Ray segments `first` to `last`.
struct SegmentRange {
  int first = -1;
  int last = -1;
};

struct InputBeam {
  std::string name;  ///< A marker and the name, up to 80 characters without trailing blanks.
  Complex a;         ///< Amplitude, the root of the power.
  int med = 0;       ///< The medium that it starts in.
  SegmentRange seg;  ///< The segments of its latest trace; negative when there is none.
  double x = 0.;     ///< Start point.
  double y = 0.;     ///< Start point.
  double ag = 0.;    ///< Direction in radians.
  PerPlane c;        ///< Wavefront curvature, per length unit.
  PerPlane w;        ///< Radius.
  PerPlane z;        ///< How far ahead of the start point `c` and `w` hold.
};

/// A rectangle of the layout plane along its axes.
struct Window {
  double x1 = 0.;  ///< Least x.
  double y1 = 0.;  ///< Least y.
  double x2 = 0.;  ///< Greatest x.
  double y2 = 0.;  ///< Greatest y.

  bool contains(Point p) const { return x1 <= p.x && p.x <= x2 && y1 <= p.y && p.y <= y2; }
  /// The window with `dx` more on its left and right, and `dy` more above and below.
  Window grown(double dx, double dy) const { return {x1 - dx, y1 - dy, x2 + dx, y2 + dy}; }
  void widen_to(Point p) {
    *this = {std::min(x1, p.x), std::min(y1, p.y), std::max(x2, p.x), std::max(y2, p.y)};
  }
};

/// A window that holds no point and shrinks to the first one that it is widened to.
inline constexpr Window kEmptyWindow = {1e24, 1e24, -1e24, -1e24};

/// Drawing frame k is frame k of the plot library too.
struct LayoutFrame {
  Window window;
  int ifill = 0;      ///< Colour of its area.
  int iopt = 1;       ///< Above 0: drawings are clipped to it.
  double ux = 1.;     ///< Length units per page mm in x; negative on a reversed axis.
  double uy = 1.;     ///< The same in y.
  double scale = 1.;  ///< Page mm per length unit.

  /// The direction on the page of a direction in the layout: a reversed axis mirrors it.
  double on_page(double radians) const {
    if (ux < 0) radians = kPi - radians;
    return uy < 0 ? -radians : radians;
  }
  /// A shift along the layout's axes as one along those of the page.
  Point on_page(Point shift) const {
    return {ux < 0 ? -shift.x : shift.x, uy < 0 ? -shift.y : shift.y};
  }
};

/// What a grating does at one angle of incidence.
struct Grating {
  tessra::Array<Complex> r{0, 0};  ///< Amplitude reflectance by diffraction order.
  tessra::Array<Complex> t{0, 0};  ///< Amplitude transmittance by diffraction order.
  double ai = 0.;                  ///< Lines per length unit.
};

/// Each array holds just the records in use.
struct Model {
  /// Frame outlines, the layout outline, the beam start, and from 1 the real surfaces.
  tessra::Array<Surface> sf{kLayoutOutline, kBeamStart};
  tessra::Array<Component> cp{kStartMedium, kOutside};
  tessra::Array<Medium> om = default_media();  ///< From 0, the medium outside all components.
  std::set<int> medu;                          ///< The media that components and beams use.
  tessra::Array<InputBeam> bm;
  tessra::Array<LayoutFrame> fr;
  tessra::Array<CavityData> ca;
  tessra::Array<Grating> gd;
  LensTable ls;
  Window extent = kEmptyWindow;  ///< Takes in all surfaces and frames of the page.
  /// The layout has gone into the statistics and counts as empty. Its records stay until the next
  /// read, so that a traced beam can still be drawn.
  bool closed = false;

  int ns() const { return closed ? 0 : sf.upper(); }    ///< Number of real surfaces.
  int noc() const { return closed ? 0 : cp.upper(); }   ///< Number of components.
  int nb() const { return closed ? 0 : bm.upper(); }    ///< Number of initial beams.
  int mnca() const { return closed ? 0 : ca.upper(); }  ///< Number of cavities.
  int nfrm() const { return fr.upper(); }               ///< Number of drawing frames.
  int nfos() const { return sf.lower(); }               ///< The lowest outline surface.

  /// The medium inside component `icp`; that of the outside when it has no volume.
  const Medium& medium_in(int icp) const { return om(std::max(cp(icp).med, 0)); }

  /// The frames that show `surface`; only frame `frm` when that is above 0.
  std::vector<int> frames_showing(const Surface& surface, int frm) const;

  /// Puts every action string back to its beginning and takes the heat out of the components.
  void rewind();
  /// Drops components, surfaces, beams and cavities. Frames, media and lenses stay.
  void forget_layout();
  /// Drops the frames with their outlines, and the extent.
  void forget_frames();

 private:
  static tessra::Array<Medium> default_media();
};

/// Values for consecutive media; each list may be empty.
struct MediumData {
  std::span<const double> rixs{};
  std::span<const double> abss{};
  std::span<const double> tlcs{};
};

/// Stores `data` in the media from number `i0` on. False, with nothing stored, when that would
/// reach below 0 or beyond kHighestMedium.
[[nodiscard]] bool set_om(Model& model, const Messages& messages, int i0, const MediumData& data);

}  // namespace beamlay
