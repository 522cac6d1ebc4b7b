/*
 * Draws the surfaces of the model into one or more groups, each surface in the frames that show
 * it. `draw_surfaces` sets up the graphic state, then takes the surfaces in order: `color_code`
 * decides whether and in which colour one is drawn, `plosic` draws its section, and `draw_number`
 * and `draw_label` add the text. The groups are told of each drawn surface and its points, so that
 * they can split in time.
 */
#include "drawing/surface_drawing.hpp"

#include <array>
#include <utility>

#include "drawing/saved_state.hpp"
#include "drawing/surface_section.hpp"
#include "quillo/text.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr double kNumberFontSize = 3.;  // Page mm.
constexpr int kRoundCap = 1;

/// The least distance of a surface's number from its edge, as a fraction of its half aperture.
constexpr double kNumberOffset = 0.2;

struct LabelPosition {
  char alignment = 'l';
  double drop = 0.;    ///< How far the baseline lies below the point, in font sizes.
  Point shift;         ///< Of the point from the apex.
  double factor = 1.;  ///< Of the font size.
};

/// Reads "[l|c|r][b|c|t] dx dy factor", of which every part may be missing.
std::optional<LabelPosition> parse_label_position(std::string_view lpos) {
  // `rest` is a view into this string, which therefore has to stay alive until the numbers are
  // read.
  const std::string lower_case = tessra::c2l(lpos);
  std::string_view rest = lower_case;
  // Takes the next character if it is one of `letters`, and otherwise leaves it and returns the
  // first of them as the default. So "t" means left and top, while a lone "c" is used up as the
  // horizontal letter and leaves the vertical one at "b".
  const auto take_letter = [&](std::string_view letters) {
    if (rest.empty() || letters.find(rest.front()) == letters.npos) return letters.front();
    return std::exchange(rest, rest.substr(1)).front();
  };
  const char horizontal = take_letter("lcr");
  const char vertical = take_letter("bct");

  // Numbers that are left out keep these values: no shift, and the font size as it is.
  std::array numbers = {0., 0., 1.};
  if (tessra::read_free_form(rest, numbers) == tessra::ReadStatus::failed) return std::nullopt;
  return LabelPosition{.alignment = horizontal,
                       .drop = vertical == 't'   ? 1.
                               : vertical == 'c' ? 0.5
                                                 : 0.,
                       .shift = {numbers[0], numbers[1]},
                       .factor = numbers[2]};
}

/// The surface's colour code; negative when it is not drawn.
int color_code(const Surface& surface, const BlSurfOptions& options, const DrawingStyle& style) {
  // A colour of the surface's own wins. Otherwise the order of the tests matters, as a surface
  // with several actions takes the colour of the first that matches.
  if (surface.sc != kAutomaticColor) return surface.sc;
  if (surface.has_action("rt")) return options.lcrt.value_or(style.lcrs);
  if (surface.has_action("d")) return style.lcds;
  if (surface.has_action("n")) return style.lcns;
  return surface.has_action("h") ? style.lchs : kAutomaticColor;
}

/// Code 0 is the colour of the frame's area, code 1 the current one.
std::optional<int> line_color(int code, const LayoutFrame& frame) {
  if (code == 1) return std::nullopt;
  return code == 0 ? frame.ifill : code;
}

bool shows_numbers(const BlSurfOptions& options) {
  // A positive colour shows the numbers and a negative one hides them; with 0 or none given, a
  // positive font size must ask for them.
  const int snc = options.snc.value_or(0);
  return snc > 0 || (snc == 0 && options.fs.value_or(0.) > 0);
}

void draw_number(const Model& model, int isf, int ifrm, const BlSurfOptions& options) {
  const Surface& surface = model.sf(isf);
  const LayoutFrame& frame = model.fr(ifrm);
  const double fs = options.fs.value_or(kNumberFontSize);
  // The number sits inward from the second edge and one font size to the side, against the
  // direction of the surface. For a half aperture of 25, a scale of 1, a font size of 3 and an
  // angle of 0, `inward` is max(3, 5) = 5 and the shift is (-3, -5) before `on_page` converts it.
  const double inward = std::max(fs, kNumberOffset * surface.rd * frame.scale);
  const Point shift = frame.on_page(Point{inward * surface.sin_ag - fs * surface.cos_ag,
                                          -fs * surface.sin_ag - inward * surface.cos_ag});
  quillo::ps_text(ifrm, i2c(isf),
                  {.xu = surface.edge[2].x,
                   .yu = surface.edge[2].y,
                   .dx = shift.x,
                   .dy = shift.y,
                   .al = "t",
                   .ci = options.snc,
                   .clip = frame.iopt});
}

void draw_label(const Model& model, const Surface& surface, const BlSurfOptions& options,
                double font_size, const Messages& messages) {
  const std::optional<LabelPosition> position = parse_label_position(surface.lpos);
  if (!position) {
    messages.error("Illegal position string \"" + surface.lpos + "\" for label \"" +
                   std::string(surface.name()) + "\".");
    return;
  }
  // A factor of 2 on a font size of 3 gives 6, and the drop grows with it: 0.5 then lowers the
  // baseline by 3 page mm.
  const double size = position->factor * font_size;
  for (const int ifrm : model.frames_showing(surface, options.frm)) {
    quillo::ps_text(
        ifrm, surface.name(),
        {.xu = surface.x + position->shift.x,
         .yu = surface.y + position->shift.y - model.fr(ifrm).uy * position->drop * size,
         .al = std::string_view(&position->alignment, 1),
         .fs = size,
         .ci = options.lbc});
  }
}

}  // namespace

void draw_surfaces(const BlSurfOptions& options, const Model& model, const Settings& settings,
                   const Messages& messages, Groups& groups) {
  groups.next("GS/my 0. def");  // Centred numbers read `my`.
  // Must directly follow the "GS" above, which the "GR" of its destructor undoes after the last
  // surface.
  const SavedState saved({.fi = options.fi,
                          .fn = options.fn,
                          .fs = options.fs.value_or(kNumberFontSize),
                          .lw = options.lw.value_or(settings.style.lwcs),
                          .lp = options.lp,
                          .lcap = kRoundCap});
  for (int isf = 1; isf <= model.ns(); ++isf) {
    const Surface& surface = model.sf(isf);
    const int code = color_code(surface, options, settings.style);
    if (code < 0) continue;
    // Counted before drawing, so that a surface that no longer fits starts in the next group; its
    // points are known only afterwards.
    groups.count_figure();
    int points = 0;
    for (const int ifrm : model.frames_showing(surface, options.frm)) {
      points += plosic(model, ifrm, surface, {.ci = line_color(code, model.fr(ifrm))});
      if (shows_numbers(options)) draw_number(model, isf, ifrm, options);
    }
    groups.count_points(points);
    // Just the colour 0 turns labels off; a surface without a position string has none either.
    if (options.lbc != 0 && !surface.lpos.empty()) {
      draw_label(model, surface, options, options.fslb.value_or(settings.fslb_), messages);
    }
  }
}

}  // namespace beamlay
