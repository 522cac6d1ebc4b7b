#include "frames/axis_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/state.hpp"
#include "frames/placement.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"
#include "text/text_placement.hpp"
#include "text/typesetter.hpp"

namespace quillo {
namespace {

constexpr double kShortestAxis = 1e-6;
/// Default font sizes shrink to this share of a short axis.
constexpr double kLargestFontShare = 0.15;
/// The least gap between neighbouring tic labels, in font sizes.
constexpr double kLeastLabelGap = 0.2;
/// Across its text, a label counts as reaching this far either side of its tic, in font sizes.
constexpr double kHalfLabelHeight = 0.5;
/// How far a label's baseline lies below its tic across its text, in font sizes.
constexpr double kLabelBaseline = 0.4;
/// The room of the list of labelled values, with a comma after each.
constexpr std::size_t kValueListLength = 256;

/// The sizes of an axis's parts, in length units.
struct AxisStyle {
  double fs_at;           ///< Font size of the title; 0: no title.
  double fs_tl;           ///< Font size of the tic labels; 0: none.
  double lw;              ///< Line width.
  double minor_tic;       ///< Signed length of a minor tic mark; a major one is twice as long.
  double mark_distance;   ///< Least distance between tic marks.
  double label_distance;  ///< Distance between labels that they ask for.
  double label_angle;     ///< Direction of the labels relative to the axis, in radians.
};

AxisStyle style_of(const AxisJob& job, const AxisOptions& options, const AxisDefaults& defaults) {
  const double length = job.scale.length;
  const auto font_size = [&](std::optional<double> given, double usual) {
    return std::max(given.value_or(std::min(kLargestFontShare * length, usual)), 0.);
  };
  const double fs_at = font_size(options.fs_at, defaults.i_fsat);
  const double fs_tl = font_size(options.fs_tl, defaults.i_fstl);

  // Tics follow the size of the labels, failing that of the title, failing that the length.
  const double tic_font = fs_tl > 0. ? fs_tl : 0.8 * fs_at;
  const double tic_length = tic_font > 0. ? 0.4 * tic_font : 0.03 * length;
  const double mark_distance =
      (tic_font > 0. ? 0.5 * tic_font : 0.015 * length) * (job.scale.linear ? 1. : 0.5);
  const double label_distance = std::max(2. * fs_tl, std::min(10. * mark_distance, 0.2 * length));

  // The tolerance lets a distance that fits exactly count as fitting.
  return {.fs_at = fs_at,
          .fs_tl = fs_tl,
          .lw = options.lw.value_or(defaults.i_lwax),
          .minor_tic = options.l_tm.value_or(tic_length) * job.tic_side,
          .mark_distance = options.d_tm.value_or(mark_distance) - job.scale.tolerance(),
          .label_distance = options.d_tl.value_or(label_distance) - job.scale.tolerance(),
          .label_angle = within_one_turn(options.ang_tl - job.direction)};
}

/// False, after an error message, when the axis has to be left out.
bool check_axis(const State& state, const AxisJob& job, const AxisStyle& style) {
  const Messages& messages = state.messages;
  const AxisScale& scale = job.scale;
  const double gsf = state.gsf();
  if (!messages.check_writable({job.x, job.y, job.direction, scale.length * gsf, style.fs_at * gsf,
                                style.fs_tl * gsf, style.minor_tic * gsf, style.mark_distance,
                                style.label_distance, style.label_angle})) {
    return false;
  }
  if (scale.length <= kShortestAxis) {
    messages.fatal("Axis length has the illegal value " + tessra::r2c(scale.length, "S.2") + " !");
  }
  if (style.label_distance < kNegligible || style.mark_distance < kNegligible) {
    messages.fatal("Distance of tic labels (d_tl) and tic marks (d_tm) must be positive!");
  }
  if (!scale.linear && (scale.vbeg < kNegligible || scale.vend < kNegligible)) {
    messages.fatal("Log scale has start or end value <= 0. !");
  }
  const bool has_range = std::isfinite(scale.span()) && std::abs(scale.span()) > kNegligible;
  if (!has_range) messages.error("Begin and end of an axis must be finite and differ!  Ignored.");
  return has_range;
}

/// The pieces of `tlt` between semicolons that no backslash precedes.
std::vector<std::string_view> split_labels(std::string_view tlt) {
  std::vector<std::string_view> labels;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= tlt.size(); ++i) {
    if (i < tlt.size() && (tlt[i] != ';' || (i > 0 && tlt[i - 1] == '\\'))) continue;
    labels.push_back(tessra::trim_right(tlt.substr(begin, i - begin)));
    begin = i + 1;
  }
  return labels;
}

/// Works in the axis's own coordinates: along it from its begin, and across it.
class AxisPainter {
 public:
  AxisPainter(State& state, const AxisJob& job, const AxisStyle& style, const AxisOptions& options)
      : state_(state),
        job_(job),
        scale_(job.scale),
        style_(style),
        options_(options),
        title_across_((job.label_side < 0. ? -1.5 : 0.8) * style.fs_at) {}

  LabelledValues paint() && {
    state_.out.write(scale_.length * state_.gsf(), "AX");
    if (job_.tic_side != 0.) {
      make_room_for_labels();
      paint_automatic_tics();
      if (has_given_marks()) paint_given_marks();
      if (has_given_labels()) paint_given_labels();
    }
    if (job_.label_side != 0. && (style_.fs_at > 0. || style_.fs_tl > 0.)) paint_title_and_unit();
    return std::move(values_);
  }

 private:
  bool may_have_labels() const { return job_.label_side != 0. && style_.fs_tl > 0.; }
  bool has_automatic_labels() const { return may_have_labels() && options_.ptl.empty(); }
  bool has_given_labels() const {
    return may_have_labels() && !options_.ptl.empty() && !tessra::is_blank(options_.tlt);
  }
  bool has_given_marks() const { return !options_.ptm.empty(); }

  /// +1 or -1: across the axis towards the labels.
  double outward() const { return job_.label_side < 0. ? -1. : 1.; }
  /// Half the extent of a label's height across the axis.
  double half_label() const { return 0.5 * style_.fs_tl * std::abs(std::cos(style_.label_angle)); }

  /// How far an automatic label reaches along the axis from its tic. It is turned by the label
  /// angle; its height counts as one font size, centred on the tic, and a raised exponent adds to
  /// it. Its width is that of the glyphs it shows, with the exponent of a power of ten at the size
  /// of a superscript.
  LabelReach label_reach(const Font& font, std::string_view markup) const {
    const double superscript = state_.settings.markup.ssrf;
    double width = 0.;
    double size = 1.;
    for (const char character : markup) {
      if (character == '^' || character == '{') {
        size = superscript;
      } else if (character == '}') {
        size = 1.;
      } else {
        width += size * numeral_width(font.cfi, character);
      }
    }
    const NumeralOverhang overhang = numeral_overhang(font.cfi);
    const double cosine = std::cos(style_.label_angle);
    const double along = std::abs(cosine);
    // Labels turned half round read backwards along the axis.
    const double width_before = 0.5 * width + (cosine < 0. ? overhang.after : overhang.before);
    const double width_after = 0.5 * width + (cosine < 0. ? overhang.before : overhang.after);
    // Across the text: from its baseline, below the tic, up to the top of the numerals or of an
    // exponent, raised on the baseline of a superscript.
    double above = kHalfLabelHeight;
    if (markup.find('^') != std::string_view::npos) {
      above = std::max(above, kSuperscriptShift - kLabelBaseline +
                                  superscript * (kLabelBaseline + kHalfLabelHeight));
    }
    // The top of a label leans towards the axis begin where the sine is positive.
    const double sine = std::sin(style_.label_angle);
    const double height_before = sine > 0. ? above * sine : -kHalfLabelHeight * sine;
    const double height_after = sine < 0. ? -above * sine : kHalfLabelHeight * sine;
    return {style_.fs_tl * (width_before * along + height_before),
            style_.fs_tl * (width_after * along + height_after)};
  }

  int exponent_threshold() const {
    const AxisDefaults& defaults = state_.settings.axes;
    return options_.ex_tl.value_or(scale_.linear ? defaults.ex_tln : defaults.ex_tlg);
  }

  /// The labels clear the tic marks on their side, and the title clears the labels.
  void make_room_for_labels() {
    const bool labelled = has_automatic_labels() || has_given_labels();
    const double half_height = labelled ? half_label() : 0.;
    const double gap = labelled ? 0.5 * style_.fs_tl + half_height : 0.;
    label_across_ = style_.minor_tic + outward() * (std::abs(style_.minor_tic) + gap);
    if (!scale_.linear && std::trunc(scale_.magnitude()) >= exponent_threshold()) {
      // Exponents that point towards the axis need room of their own.
      const double exponent_reach = -outward() * 0.2 * style_.fs_tl * std::cos(style_.label_angle);
      label_across_ += outward() * std::max(exponent_reach, 0.);
    }
    title_across_ += label_across_ + outward() * half_height;
  }

  void paint_automatic_tics() {
    TicRules rules{style_.label_distance, style_.mark_distance, exponent_threshold()};
    // A label exactly the font size from an end that is kept clear stays out, whatever the
    // rounding of its place.
    const double clear = style_.fs_tl + scale_.tolerance();
    if (hides_first_label()) rules.labels_after = clear;
    if (hides_last_label()) rules.labels_before = scale_.length - clear;
    const Font font = state_.graphics.pen.font;
    rules.label_reach = [this, font](std::string_view markup) { return label_reach(font, markup); };
    rules.least_gap = kLeastLabelGap * style_.fs_tl;
    const LabelReach four_digits = label_reach(font, "0000");
    rules.four_digit_extent = four_digits.before + four_digits.after;
    const std::optional<Tics> tics = choose_tics(scale_, rules);
    if (!tics) return state_.messages.error("Tics of an axis lie too close together!  Left out.");
    if (!has_given_labels()) exponent_ = tics->exponent;
    values_.factor = std::pow(10., exponent_);
    if (scale_.linear) {
      paint_linear_tics(*tics);
    } else {
      paint_logarithmic_tics(*tics);
    }
  }

  void paint_linear_tics(const Tics& tics) {
    for (const Tic& tic : tics.tics) {
      if (shows_label(tic)) paint_label(*tic.label, tic.along, label_across_);
      if (tic.major && !has_given_marks()) paint_major_mark(tic.along);
    }
    use_thin_lines(10. * style_.lw > tics.spacing);
    for (auto tic = tics.tics.rbegin(); tic != tics.tics.rend(); ++tic) {
      if (!tic->major || has_given_marks()) paint_minor_mark(tic->along);
    }
  }

  /// Only a labelled power of ten gets a major mark; the labels between them are smaller.
  void paint_logarithmic_tics(const Tics& tics) {
    for (const Tic& tic : tics.tics) {
      use_thin_lines(!tic.major && 100. * style_.lw > tics.spacing);
      if (!tic.major || !has_given_marks()) paint_minor_mark(tic.along);
      if (!shows_label(tic)) continue;
      if (tic.major) {
        paint_major_mark(tic.along);
        paint_label(*tic.label, tic.along, label_across_);
      } else {
        paint_label(*tic.label, tic.along, label_across_ - outward() * 0.1 * half_label(),
                    kMultipleLabelSize * style_.fs_tl);
      }
    }
  }

  void paint_given_marks() {
    ps_set(state_, {.lw = style_.lw});
    for (const double value : options_.ptm) {
      if (scale_.contains(value)) paint_major_mark(scale_.along(scale_.scale_value(value)));
    }
  }

  void paint_given_labels() {
    std::vector<std::string_view> texts = split_labels(options_.tlt);
    texts.resize(options_.ptl.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const double value = options_.ptl[i];
      if (!scale_.contains(value)) continue;
      paint_label({std::string(texts[i]), tessra::r2c(value, "S*6")},
                  scale_.along(scale_.scale_value(value)), label_across_);
    }
  }

  void paint_title_and_unit() {
    // Turned labels have recorded in `my` how far they reach out.
    state_.out.write("0. my XL");
    const std::string_view title = tessra::trim_right(options_.title);
    if (!title.empty() && style_.fs_at > 0.) {
      ps_text(state_, 0, title,
              {.xu = 0.5 * scale_.length, .yu = title_across_, .al = "c", .fs = style_.fs_at});
    }
    std::string unit(hides_last_label() || hides_first_label() ? "" : options_.unit);
    if (exponent_ != 0 && style_.fs_tl > 0.) unit = "\\* 10^{" + i2c(exponent_) + "}  " + unit;
    if (tessra::is_blank(unit)) return;
    ps_text(state_, 0, tessra::trim_right(unit),
            {.xu = scale_.length, .yu = title_across_, .al = "r", .fs = style_.fs_tl});
  }

  bool unit_is(std::string_view text) const { return tessra::trim_right(options_.unit) == text; }
  bool hides_last_label() const { return unit_is("1") || unit_is("3"); }
  bool hides_first_label() const { return unit_is("2") || unit_is("3"); }

  bool shows_label(const Tic& tic) const { return tic.label && has_automatic_labels(); }

  void paint_label(const TicLabel& label, double along, double across,
                   std::optional<double> size = {}) {
    ps_text(state_, 0, label.markup,
            {.xu = along, .yu = across, .al = "t", .fs = size, .ang = style_.label_angle});
    const std::string item = (values_.list.empty() ? "" : ",") + label.number;
    if (values_.list.size() + item.size() < kValueListLength) {
      values_.list += item;
    } else {
      values_.too_many = true;
    }
  }

  void paint_minor_mark(double along) { paint_mark(along, style_.minor_tic); }
  void paint_major_mark(double along) { paint_mark(along, 2. * style_.minor_tic); }
  void paint_mark(double along, double across) {
    state_.out.write(along * state_.gsf(), across * state_.gsf(), "TM");
  }

  /// Crowded tic marks are drawn with half the width.
  void use_thin_lines(bool thin) {
    if (thin != thin_lines_) ps_set(state_, {.lw = thin ? style_.lw / 2. : style_.lw});
    thin_lines_ = thin;
  }

  State& state_;
  const AxisJob& job_;
  const AxisScale& scale_;
  const AxisStyle& style_;
  const AxisOptions& options_;
  double label_across_ = 0.;
  double title_across_;
  int exponent_ = 0;  ///< Of the labels' common factor.
  bool thin_lines_ = false;
  LabelledValues values_;
};

}  // namespace

LabelledValues draw_axis(State& state, const AxisJob& job, const AxisOptions& options) {
  const AxisDefaults& defaults = state.settings.axes;
  const AxisStyle style = style_of(job, options, defaults);
  if (!check_axis(state, job, style)) return {};

  const PenScope pen(state.graphics.pen);
  state.out.write("/my 0. def NP", job.x, job.y, "XL");
  if (job.direction != 0.) state.out.write(degrees_text(job.direction), "RT");
  ps_set(state, {.ci = options.ci.value_or(1),
                 .fi = options.fi.value_or(defaults.i_fiax),
                 .fn = options.fn,
                 .fs = style.fs_tl,
                 .lw = style.lw,
                 .lp = options.lp});
  LabelledValues values = AxisPainter(state, job, style, options).paint();
  state.out.write("GR");
  return values;
}

}  // namespace quillo
