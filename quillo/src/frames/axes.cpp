#include "frames/axes.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "document/state.hpp"
#include "frames/axis_drawing.hpp"
#include "frames/grid.hpp"
#include "frames/placement.hpp"
#include "primitives/line.hpp"
#include "primitives/rectangle.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr std::size_t kMostLetters = 8;
constexpr double kQuarterTurn = std::numbers::pi / 2.;
constexpr int kDefaultGridColor = 14;
constexpr double kDefaultGridWidth = 0.2;

std::string letters_of(const AxisOptions& options) {
  if (!options.ax) return options.flen ? "Aa" : "A";
  return tessra::cut_to(tessra::trim_left(*options.ax), kMostLetters);
}

/// In a 3-D frame a letter names a data axis. The result names where that is drawn: x across the
/// front, y upwards, z into the depth.
char drawn_letter(char letter, const DepthAxis& depth) {
  const std::size_t index = std::string_view("xyzXYZ").find(letter);
  if (depth.zlen == 0. || index == std::string_view::npos) return letter;
  return (depth.quad % 2 == 0 ? "xzyXZY" : "zxyZXY")[index];
}

/// Works out the axes of one call, letter by letter.
class AxisLayout {
 public:
  AxisLayout(const State& state, const PlotFrame& frame, const AxisOptions& options)
      : state_(state),
        frame_(frame),
        options_(options),
        x0_(frame.x.bl + options.xl * state.gsf() + (options.xu ? frame.x.u2p(*options.xu) : 0.)),
        y0_(frame.y.bl + options.yb * state.gsf() + (options.yu ? frame.y.u2p(*options.yu) : 0.)),
        label_side_(side(options.an, state.settings.axes.i_an)),
        tic_side_(side(options.tm, state.settings.axes.i_tm)),
        direction_(within_one_turn(options.ang)) {}

  /// `dotted` asks for the second side of the frame. None, after an error message, when the axis
  /// has no range or length.
  std::optional<AxisJob> next(char letter, bool dotted) {
    const char kind = tessra::c2l({&letter, 1}).front();
    const bool on_frame = kind == 'x' || kind == 'y' || kind == 'z';
    if (!on_frame && !scale_ && !(options_.vb && options_.ve && options_.alen)) {
      state_.messages.error("A free axis needs vb, ve and alen!  Ignored.");
      return std::nullopt;
    }
    AxisJob job = on_frame ? frame_axis(kind, dotted || drawn_.find(kind) != std::string::npos)
                           : free_axis(letter == 'a');
    if (on_frame && letter == kind) job.label_side = 0.;
    job.scale = {options_.alen.value_or(job.scale.length), options_.vb.value_or(job.scale.vbeg),
                 options_.ve.value_or(job.scale.vend), !options_.logsc.value_or(!job.scale.linear)};
    drawn_ += kind;
    direction_ = job.direction;
    scale_ = job.scale;
    return job;
  }

 private:
  /// A side given for a call that starts with a y axis refers to that axis's direction.
  double side(std::optional<int> given, int usual) const {
    if (!given) return usual;
    const std::string letters = tessra::c2l(letters_of(options_));
    return letters.find('y') == letters.find_first_not_of(". ") ? -1. * *given : *given;
  }

  AxisJob frame_axis(char kind, bool second) const {
    const DepthAxis& depth = frame_.depth;
    const double width = frame_.x.len - depth.ddx;
    if (kind == 'x') {
      const AxisScale scale = scale_of(frame_.x, width);
      if (second) return mirrored({x0_, y0_ + frame_.y.len, 0., scale, label_side_, tic_side_});
      return {x0_ + (1. - depth.cut) * depth.ddx,
              y0_ + depth.cut * depth.ddy,
              0.,
              scale,
              label_side_,
              tic_side_};
    }
    // The other two start at a lower corner of the back face.
    AxisJob job{.x = second ? x0_ + width : x0_,
                .y = y0_ + depth.ddy,
                .direction = kind == 'y' ? kQuarterTurn : depth.ang - kQuarterTurn,
                .scale = kind == 'y' ? scale_of(frame_.y, frame_.y.len - depth.ddy) : depth_scale(),
                .label_side = label_side_,
                .tic_side = tic_side_};
    const bool outside_is_left = kind == 'y' ? !second : second;
    return outside_is_left ? mirrored(job) : job;
  }

  /// It goes on with the direction and scale of the axis before it, if there is one.
  AxisJob free_axis(bool is_copy) const {
    const double x = x0_ + frame_.depth.ddx;
    const AxisScale scale = scale_.value_or(AxisScale{});
    if (!is_copy) return {x, y0_, direction_, scale, label_side_, tic_side_};
    const double distance = options_.flen.value_or(0.) * state_.gsf();
    return {x - distance * std::sin(direction_),
            y0_ + distance * std::cos(direction_),
            direction_,
            scale,
            0.,
            -tic_side_};
  }

  static AxisJob mirrored(AxisJob job) {
    job.label_side = -job.label_side;
    job.tic_side = -job.tic_side;
    return job;
  }

  AxisScale scale_of(const FrameAxis& axis, double extent) const {
    return {extent / state_.gsf(), axis.beg, axis.end, axis.lin};
  }

  /// From the back face to the cut plane.
  AxisScale depth_scale() const {
    const DepthAxis& depth = frame_.depth;
    if (depth.zbeg == depth.zend) {
      state_.messages.fatal("Frame " + i2c(options_.nf) + " has not been set up as 3D frame!");
    }
    return {depth.zlen * (1. - depth.cut) / state_.gsf(), depth.zend, depth.zbeg};
  }

  const State& state_;
  const PlotFrame& frame_;
  const AxisOptions& options_;
  double x0_, y0_;                  ///< The base point on the page, in internal units.
  double label_side_, tic_side_;    ///< Those of the bottom axis.
  double direction_;                ///< Of the latest axis.
  std::optional<AxisScale> scale_;  ///< Of the latest axis.
  std::string drawn_;               ///< The letters so far, in lower case.
};

void draw_grid_at_labels(State& state, char letter, const AxisScale& scale,
                         const LabelledValues& values, const AxisOptions& options) {
  const bool wanted = options.glw ? *options.glw > kNegligible : options.glc || options.glp;
  if (!wanted || values.list.empty() || (letter != 'X' && letter != 'Y')) return;
  if (values.too_many) {
    state.messages.warning(letter == 'X' ? "Too many grid lines in Y direction!"
                                         : "Too many grid lines in X direction!");
  }
  GridOptions grid{.ci = options.glc.value_or(kDefaultGridColor),
                   .lw = options.glw.value_or(kDefaultGridWidth),
                   .lp = options.glp.value_or(0),
                   .gbeg = scale.vbeg / values.factor,
                   .gend = scale.vend / values.factor};
  (letter == 'X' ? grid.xg : grid.yg) = values.list;
  ps_grid(state, options.nf, grid);
}

/// The front edges and the bottom of a 3-D frame, from the cut plane to the back.
void draw_box(State& state, const PlotFrame& frame, bool with_top, const AxisOptions& options) {
  const double gsf = state.gsf();
  const DepthAxis& depth = frame.depth;
  const double width = (frame.x.len - depth.ddx) / gsf;
  const double height = (frame.y.len - depth.ddy) / gsf;
  const double left = (1. - depth.cut) * depth.ddx / gsf;
  const double bottom = depth.cut * depth.ddy / gsf;
  const double back = depth.ddy / gsf;
  const auto edge = [&](double x, double from, double to) {
    ps_line(state, options.nf,
            {.x1l = x,
             .y1b = from,
             .x2l = x,
             .y2b = to,
             .ci = options.ci,
             .lw = options.lw,
             .lp = options.lp});
  };
  const auto face = [&](double y) {
    ps_quad(state, options.nf,
            {.xl = left,
             .yb = y,
             .w = width,
             .h = back - bottom,
             .shear = depth.ang,
             .ci = options.ci,
             .lw = options.lw,
             .lp = options.lp});
  };
  edge(left, bottom + height, bottom);
  edge(left + width, bottom + height, bottom);
  face(bottom);
  if (!with_top) return;
  face(bottom + height);
  edge(width, back, back + height);
}

}  // namespace

void ps_axis(State& state, const AxisOptions& options) {
  if (is_skipped(state.fr, options.nf)) return;
  const tessra::CallScope scope("PS_AXIS");
  const PlotFrame& frame = required_frame(state, options.nf);
  const DrawnApart apart(state);

  AxisLayout layout(state, frame, options);
  const std::string letters = letters_of(options);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char letter = drawn_letter(letters[i], frame.depth);
    if (letter == ' ' || letter == '.') continue;
    if (letter == 'b' || letter == 'B') return draw_box(state, frame, letter == 'B', options);
    if (const auto job = layout.next(letter, i > 0 && letters[i - 1] == '.')) {
      draw_grid_at_labels(state, letter, job->scale, draw_axis(state, *job, options), options);
    }
  }
}

void ps_axis(const AxisOptions& options) {
  ps_axis(plot_state(), options);
}

}  // namespace quillo
