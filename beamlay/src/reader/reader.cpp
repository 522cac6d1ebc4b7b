/*
 * Takes lines one by one from a source and hands each to the function for its type letter. A
 * component stays open so that `+` lines can add to it, until the next component, a line of type
 * b, i, I, o or x, or the end of the data. An include line runs a nested `Reader` with its own
 * level, while model, settings, groups, memory and repetition limit are shared. After the
 * outermost reader is done, `input` widens the layout to the new surfaces.
 */
#include "reader/reader.hpp"

#include "drawing/component_outline.hpp"
#include "model/outlines.hpp"
#include "reader/beam_line.hpp"
#include "reader/open_component.hpp"
#include "reader/parameter_line.hpp"
#include "reader/placing_lines.hpp"
#include "reader/repetition_limit.hpp"
#include "reader/settings_line.hpp"
#include "tessra/call_stack.hpp"

namespace beamlay {
namespace {

/// Reads one file or array. Each include line gets a reader of its own.
class Reader {
 public:
  /// `repeated`: these data have been read before in the same call.
  Reader(DataSource& source, const ReadTarget& target, const Inclusion& inclusion,
         RepetitionLimit& limit, bool repeated)
      : source_(source),
        target_(target),
        limit_(limit),
        repeated_(repeated),
        group_(target.model, target.settings.style, target.groups),
        level_{inclusion, target.model, target.settings, target.bound, source.locator()} {}

  /// Returns the origin at which the data ended.
  Origin read() {
    if (target_.settings.reports.iprsd) source_.announce();
    while (std::optional<std::string> text = source_.next_line()) {
      level_.where = source_.locator();
      if (repeated_) limit_.count_text(text->size(), level_.where);
      const std::optional<DataLine> line = split_line(*text);
      // Ends these data only; a reader that included them goes on with its own next line.
      if (line && line->ltyp == 'e') break;
      if (line) take(*line);
    }
    if (component_) component_->warn_if_one_sided();
    finish_component();
    target_.memory.rpic = false;
    return level_.origin.current();
  }

 private:
  void take(const DataLine& line) {
    // Comes before the line takes effect, so that the component is complete before the origin or
    // settings change. A `p` line is not listed and may stand between a component and its `+`
    // lines.
    if (is_one_of(line.ltyp, "biIox")) finish_component();
    // An ignored bare `b` or `i` has already closed the open component above, whereas a bare `c`,
    // `d` or `h` leaves it open.
    if (line.bare && is_one_of(line.ltyp, "+bcdhi")) {
      level_.messages().error("Incomplete" + level_.where.locs() + "  Ignored!");
      return;
    }
    switch (line.ltyp) {
      case 'c':
      case 'd':
      case 'h':
        return begin_component(line);
      case '+':
        if (!component_) level_.where.fatal("Specification of primary surface missing!");
        component_->add_secondary(line);
        return count_records();
      case 'b':
        return read_beam_line(line, level_);
      case 'o':
        return read_origin_line(line, level_);
      case 'i':
      case 'I':
        return include(line);
      case 'p':
        return bind_parameters(line);
      case 'x':
        return read_settings_line(line, level_);
      default:
        level_.where.fatal(std::string("Illegal component code '") + line.ltyp + "'!");
    }
  }

  void begin_component(const DataLine& line) {
    if (component_) component_->warn_if_one_sided();
    finish_component();
    // A label from the include line takes precedence, but is cleared below and so names only the
    // first component of the included data.
    component_.emplace(line, level_.label.empty() ? line.label : level_.label, level_);
    level_.label = {};
  }

  void finish_component() {
    if (component_) {
      target_.groups.count_figure();
      target_.groups.count_points(component_->finish(target_.frm));
    }
    component_.reset();
    // Needed even when no component was open: it brings the limit's record count up to date before
    // an include starts and when one ends, so that no level is charged for the records of another.
    count_records();
  }

  void count_records() { limit_.count_records(target_.model, repeated_, level_.where); }

  void bind_parameters(const DataLine& line) {
    if (target_.memory.rpic || !has_bound_names(level_)) bind_defaults(line, level_);
    if (level_.overrides.empty()) return;
    // Charged on a first read too, because each parameter line goes through all the overrides
    // again. A text of 300 characters counts as 1 + 300 / 128 = 3 lines.
    limit_.count_text(level_.overrides.size(), level_.where);
    bind_overrides(line, level_);
  }

  void include(const DataLine& line) {
    const auto [name, array, inclusion] = read_include_line(line, level_);
    // Set before the nested reader runs, whose parameter lines consult it; the end of that read
    // clears it again.
    target_.memory.rpic = line.ltyp == 'I';

    const tessra::CallScope scope("BL_INPUT");
    const Messages& messages = level_.messages();
    std::optional<DataSource> source =
        array ? DataSource::array(*array, "'" + std::string(name) + "'", messages)
              : DataSource::file(name, messages, level_.where);
    if (!source) return;
    // The returned origin is dropped, so origin lines in included data do not move this level. A
    // name is noted as included only once its source has opened.
    Reader(*source, target_, inclusion, limit_, limit_.is_repeated(name)).read();
  }

  DataSource& source_;
  const ReadTarget& target_;
  RepetitionLimit& limit_;
  bool repeated_;
  // Must stay declared before `level_`, since members are initialised in the order of declaration.
  OutlineGroup group_;  ///< Settles the fill colour that `level_` starts with.
  Level level_;
  std::optional<OpenComponent> component_;
};

/// Moves the layout's outline out beyond the surfaces from `first` on.
void enclose_surfaces(Model& model, int first) {
  for (int isf = first; isf <= model.ns(); ++isf) {
    const Surface& surface = model.sf(isf);
    for (const Point& point : {surface.apex(), surface.edge[1], surface.edge[2]}) {
      model.extent.widen_to(point);
    }
  }
  dfos(model, kLayoutOutline);
  if (model.sf(model.nfos()).frames.empty()) set_fc(model, model.nfos(), kLayoutOutline - 1);
}

}  // namespace

Origin input(DataSource& source, const ReadTarget& target) {
  // Taken before the read adds surfaces: with 5 present it is 6, and only surfaces from 6 on widen
  // the extent.
  const int first_surface = target.model.ns() + 1;
  RepetitionLimit limit;
  const Origin end = Reader(source, target, {}, limit, false).read();
  enclose_surfaces(target.model, first_surface);
  return end;
}

}  // namespace beamlay
