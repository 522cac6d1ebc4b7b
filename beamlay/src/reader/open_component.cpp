/*
 * Builds one component from its data lines and appends its surfaces to the model. The constructor
 * allocates the component and then its primary surface; add_secondary does the same for each
 * following line, starting from the keys that the line before has left. A surface is made as a
 * local value, placed, checked and only then appended, so while it is being placed the last
 * surface of the model is still its predecessor. Secondary surfaces are positioned relative to the
 * primary, which stays open to change: a lens solution or a reduced aperture rewrites it in place.
 * finish comes last and draws the outline of all surfaces.
 */
#include "reader/open_component.hpp"

#include "drawing/component_outline.hpp"
#include "model/allocators.hpp"
#include "model/outlines.hpp"
#include "reader/coefficients.hpp"
#include "reader/completion.hpp"
#include "reader/lens_solver.hpp"
#include "reader/surface_label.hpp"
#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

ComponentKeys initial_keys(char ctyp, const Level& level) {
  return {
      .ctyp = ctyp, .medium = ctyp == 'h' ? 0 : level.default_medium, .icl = level.icx, .f = {}};
}

/// A surface without any hint at its position continues the one before it.
bool is_chained(const SurfaceLine& line) {
  // An explicit dx or dy of 0 counts as no hint, just like one left out. A lens is never chained,
  // because the solver determines where its second surface lies.
  return !line.x && !line.y && line.dx == 0 && line.dy == 0 && !line.dm &&
         !line.component.is_lens();
}

/// Returns its number.
int add_cavity(int isf, const SurfaceLine& line, const Level& level) {
  const Settings& settings = level.settings;
  CavityData& cavity = alloc_ca(level.model, level.messages());
  cavity.isf = isf;
  // A negative mct or nic marks a key that the line did not give, so the setting takes its place;
  // dtu is optional instead.
  cavity.dtu = line.dtu.value_or(settings.defaults.dtun_);
  cavity.mct = line.mct >= 0 ? line.mct : settings.defaults.mct_;
  cavity.nic = line.nic >= 0 ? line.nic : settings.nice_;
  return level.model.mnca();
}

}  // namespace

// isf1_ is the number that the primary will get, so primary() is usable only after add_to_model.
// The component must be allocated before unplaced_surface, which stores the current component
// count as the surface's component.
OpenComponent::OpenComponent(const DataLine& line, std::string_view label, Level& level)
    : level_(level),
      loc1_(level.where),
      isf1_(level.model.ns() + 1),
      first_line_(read_surface_line(line.data, initial_keys(line.ltyp, level), true, level)),
      keys_(first_line_.component) {
  alloc_cp(level.model, level.messages()).med = keys_.medium;
  if (keys_.medium != 0) level.model.medu.insert(keys_.medium);
  // Reported at the first line, after which reading goes on with a half aperture of 0.
  if (!first_line_.rd) loc1_.error("Specification of surface radius 'rd' missing!");
  Surface surface = unplaced_surface(first_line_, label);
  place_primary(surface);
  add_to_model(std::move(surface), first_line_);
}

void OpenComponent::add_secondary(const DataLine& data_line) {
  // Only type c may have more than two surfaces. The surplus line is dropped before it is read, so
  // it leaves keys_ untouched.
  if (keys_.ctyp != 'c' && nsc() == 2) {
    level_.where.error("More than 2 surfaces for component type \"d\" or \"h\"! Surface ignored.");
    return;
  }
  const SurfaceLine line = read_surface_line(data_line.data, keys_, false, level_);
  keys_ = line.component;
  Surface surface = unplaced_surface(line, data_line.label);
  // This is the primary's present half aperture, not necessarily the one written on its line,
  // since limit_apertures may have reduced it.
  if (!line.rd) surface.rd = primary().rd;
  if (data_line.label.empty() && !primary().label.empty()) {
    surface.label = label_after(primary(), '+');
    surface.lflag = flag_unnamed_;
  }
  place_secondary(surface, line);
  add_to_model(std::move(surface), line);
}

void OpenComponent::warn_if_one_sided() const {
  if (keys_.ctyp == 'd' && nsc() == 1) loc1_.warning("Component of type 'd' has only one surface!");
}

int OpenComponent::finish(int frm) const {
  const std::vector<int> outline = coco(isf1_, level_);
  // Without an outline nothing is drawn, and the component contributes no points.
  if (outline.empty()) return 0;
  int points = 0;
  for (const int ifrm : level_.model.frames_showing(primary(), frm)) {
    // A component of type h takes the fill of each frame it is drawn into, so the colour has to be
    // chosen anew inside the loop.
    int fill = keys_.ctyp == 'h' ? level_.model.fr(ifrm).ifill : keys_.icl;
    if (!check_fill_color(fill)) {
      loc1_.error("Fill color of component undefined!");
      fill = 0;
    }
    points += draw_component_outline(ifrm, level_.model, outline, fill);
  }
  return points;
}

Surface OpenComponent::unplaced_surface(const SurfaceLine& line, std::string_view label) {
  if (line.ascs.empty()) level_.where.error("Specification of action string 'ac' missing!");
  Surface surface;
  // A missing action string is an error but not fatal: the surface continues with "a".
  surface.act = line.ascs.empty() ? "a" : line.ascs;
  surface.icp = level_.model.noc();
  surface.sc = line.sc;
  surface.vp = line.vp;
  surface.rd = line.rd.value_or(0.);
  surface.c = {line.c.t.value_or(0.), line.c.s.value_or(0.)};
  // The flag is set here and never cleared, so it also holds for later surfaces of the component,
  // whose derived labels copy it in add_secondary.
  if (set_label(surface, label, level_.where)) flag_unnamed_ = true;
  return surface;
}

void OpenComponent::place_primary(Surface& surface) {
  const Origin origin = level_.origin.current();
  surface.set_direction(origin.ag + first_line_.ag.value_or(0.));
  move_to(surface, origin.to_layout(required_position(first_line_.x, first_line_.y, loc1_)));
}

void OpenComponent::place_secondary(Surface& surface, const SurfaceLine& line) {
  // The solver changes this offset and the curvatures of both surfaces. Direction, apex and
  // aperture limit must therefore be worked out after it.
  Offset offset = offset_of(surface, line);
  if (keys_.is_lens()) {
    solve_lens({primary(), surface, first_line_, line, loc1_, offset}, level_);
    primary().frames.clear();  // It may have moved.
    set_fc(level_.model, isf1_, isf1_);
  }
  surface.set_direction(primary().ag + offset.da);
  if (is_chained(line)) {
    // The surface is not in the model yet, so back() is the one before it. A negative angle
    // selects the direction of the chain.
    chain_to(surface, level_.model.sf.back(), offset.da < 0);
    return;
  }
  const SurfacePoint apex = offset.apex();
  limit_apertures(surface, apex.u);
  move_to(primary(), primary().apex());  // Its aperture and curvature may have changed.
  move_to(surface, primary().to_layout(apex));
}

// Gives the second surface's offset along the axes of the primary. Of x and y, a missing one is
// taken from the first line. With the first surface at (10, 0) and ag = 90 degrees, a second at
// (10, 5) is shifted by (0, 5); turned by -90 degrees that becomes dx = 5, dy = 0. The level's
// origin cancels out, since both points are given in it.
Offset OpenComponent::offset_of(const Surface& surface, const SurfaceLine& line) const {
  const Point first = {first_line_.x.value_or(0.), first_line_.y.value_or(0.)};
  const double a1 = first_line_.ag.value_or(0.);
  Offset offset = {.dx = line.dx,
                   .dy = line.dy,
                   .da = line.da,
                   .sagittas = {sagitta(primary()), sagitta(surface)}};
  if (line.x || line.y) {
    const Point shift = {line.x.value_or(first.x) - first.x, line.y.value_or(first.y) - first.y};
    const Point turned = Origin{.at = {}, .ag = -a1}.to_layout(shift);
    offset.dx = turned.x;
    offset.dy = turned.y;
  } else if (line.dx == 0 && line.dy == 0 && !is_chained(line)) {
    // Reached with dm, or for a lens without any position; the latter starts from a distance of 0.
    offset.dx = line.dm.value_or(0.);
    offset.least_thickness = true;
  }
  if (offset.dx < -level_.settings.units.zero()) {
    level_.where.fatal(
        "The apex of a secondary surface must not be located\\\\before that of the respective "
        "primary surface!");
  }
  // The sign of the angle tells in which direction a chain runs.
  if (line.ag) offset.da = modulo(*line.ag - a1, kTwoPi) - (*line.ag < 0 ? kTwoPi : 0.);
  return offset;
}

/// Ends the primary and `surface`, which lies `d` behind it, where they would cut each other.
void OpenComponent::limit_apertures(Surface& surface, double d) const {
  const Units& units = level_.settings.units;
  const std::optional<double> rmax = meeting_radius(primary().c, surface.c, d, units.zero());
  // For half apertures 12.7 and 10, a meeting radius of 11 changes nothing, while one of 8 is
  // reported and sets both to 8.
  if (!rmax || *rmax >= std::min(primary().rd, surface.rd) - units.zero()) return;
  level_.where.error("Radius of component surface must be <" + tessra::r2c(*rmax, "E1.4") + " " +
                     tessra::padded(units.ul, 2) + "!");
  primary().rd = surface.rd = *rmax;
}

void OpenComponent::add_to_model(Surface surface, const SurfaceLine& line) {
  Model& model = level_.model;
  // Must be taken before alloc_sf raises the count; the cavity already refers to this number.
  const int isf = model.ns() + 1;
  for (const Point& point : surface.edge) require_in_range(point, level_.where);
  require_in_range({surface.c.t, surface.c.s}, level_.where);
  // The primary of a lens passes here with 0 for a curvature still to be calculated. solve_lens
  // repeats this test once it is known.
  if (exceeds_half_circle(surface)) {
    level_.where.error(line.primary ? "Radius of curvature < radius of 1st surface!"
                                    : "Radius of curvature < radius of 2nd surface!");
  }
  if (surface.has_action("c")) surface.icav = add_cavity(isf, line, level_);
  set_coefficients(surface, line, level_);
  alloc_sf(model, level_.messages()) = std::move(surface);
  set_fc(model, isf, isf);
}

}  // namespace beamlay
