// ps_init and ps_exit.

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/defaults_file.hpp"
#include "document/document_structure.hpp"
#include "document/output_file.hpp"
#include "document/state.hpp"
#include "frames/frame_setup.hpp"
#include "quillo/document.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/clock.hpp"
#include "tessra/environment.hpp"
#include "tessra/files.hpp"
#include "tessra/message.hpp"
#include "tessra/text.hpp"
#include "tessra/version.hpp"
#include "text/text_placement.hpp"

namespace quillo {
namespace {

constexpr std::string_view kOldestTessra = "0.42a";
/// Of the user's name and a caller's.
constexpr std::size_t kNameLength = 32;

void check_tessra_version() {
  if (tessra::compare_padded(tessra::version, kOldestTessra) >= 0) return;
  tessra::msg(tessra::Level::error, "Quillo " + std::string(version) + " requires Tessra version " +
                                        std::string(kOldestTessra) + " or newer!");
}

/// The paper, the colours and the output name are kept.
void reset_settings(State& state) {
  // The unit is changed before `settings` and the pen are replaced, so that the change still sees
  // the previous values.
  Document& document = state.document;
  document.init = true;
  document.format = Format::postscript;
  document.datizo = tessra::dtz(true);
  document.user = tessra::cut_to(tessra::env("USERNAME", "QUILLO"), kNameLength);
  change_length_unit(state, Units{}.p_unit);
  state.settings = {};
  state.settings.i_for = document.user;
  state.graphics.pen = {};
  state.pt.truncate(kDefaultPatternCount - 1);
}

// This file is optional, so its absence passes without a message, unlike that of a file the caller
// has named.
void read_home_defaults(State& state, DefaultsNames& names) {
  const std::string file = tessra::env("HOME", "~") + "/quillo.def";
  if (tessra::file_exists(file)) get_defs(state, file, names);
}

void read_named_defaults(State& state, std::string_view deffile, DefaultsNames& names) {
  const std::string_view file = tessra::trim(deffile);
  // "*" is handed on without a look for a file of that name.
  if (file == "*" || tessra::file_exists(file)) {
    get_defs(state, file, names);
  } else {
    state.messages.error(missing_file_text(deffile));
  }
}

void choose_length_unit(State& state, double punit) {
  if (is_usable_unit(punit)) {
    change_length_unit(state, punit);
  } else {
    state.messages.error("Illegal length unit!  Ignored.");
  }
}

// The order sets the precedence: a named format first, then an explicit size, then the bounding
// box and background. The repair comes last because it has to see the final combination.
void choose_paper(State& state, const InitOptions& options, std::string_view default_format) {
  Paper& paper = state.paper;
  paper.nrot = 1;
  choose_paper_format(options.pform.value_or(default_format), paper, state.settings,
                      state.messages);
  // A size of {0, 0} counts as not given and leaves that of the format.
  if (options.psize && (*options.psize)[0] + (*options.psize)[1] > kNegligible) {
    choose_paper_size(*options.psize, options.rot90, paper, state.settings);
  }
  if (options.bbox) paper.bb = *options.bbox;
  if (options.bkgd) paper.p_bkgd = *options.bkgd;
  repair_paper(paper, state.settings.units, state.messages);
}

/// The defaults file stores what it is given, but every text needs a font.
void repair_pen(State& state) {
  Pen& pen = state.graphics.pen;
  if (!check_font_index(pen.font.cfi, state.messages)) pen.font.cfi = kHelvetica;
  // Font size and line width are replaced together even if just one of them cannot be written. The
  // defaults of 5 and 0.4 are in millimetres, so where `mm()` is 0.1 they become 0.5 and 0.04.
  if (!state.messages.check_writable({pen.font.cfs * state.gsf(), pen.clw * state.gsf()})) {
    pen.font.cfs = Pen{}.font.cfs * state.settings.units.mm();
    pen.clw = Pen{}.clw * state.settings.units.mm();
  }
}

/// Applies, each winning over the one before: the built-in values, the defaults files, `options`.
void choose_settings(State& state, const InitOptions& options) {
  DefaultsNames names;
  // With a document open, the current settings stay as the base and the home file is not read
  // again; just a named defaults file and `options` are applied on top.
  const bool is_open = state.document.page > 0;
  if (!is_open) {
    reset_settings(state);
    read_home_defaults(state, names);
  }
  // A named defaults file may change this unit, so it is kept here and put back below. With
  // `fileout` the open document is about to be closed, and the new one may have a unit of its own.
  const double i_unit = state.settings.units.i_unit;
  if (options.deffile) read_named_defaults(state, *options.deffile, names);
  // The prolog has fixed the internal unit for all pages.
  if (is_open && !options.fileout) state.settings.units.i_unit = i_unit;

  if (options.punit) choose_length_unit(state, *options.punit);
  choose_paper(state, options, names.pform);
  repair_pen(state);
  // This is a mere request until `open_output` takes it up for the next file; the format of an
  // open document is untouched.
  if (options.eps) state.document.next_is_eps = options.eps;
  if (options.for_) state.settings.i_for = *options.for_;
  if (options.pid) state.settings.i_pid = *options.pid;
}

// An explicit title is taken as it is. Otherwise a caller "SUB" in a program "plot" gives "SUB:
// plot". The name "a.out" says nothing, so the output name takes its place, or plain "quillo",
// without the caller, on standard output.
std::string title_of(const Document& document, const InitOptions& options) {
  if (options.title) return std::string(*options.title);
  std::string title = tessra::program_name();
  if (title == "a.out") {
    if (document.format == Format::standard_output) return "quillo";
    title = document.psfile;
  }
  return options.caller ? std::string(tessra::trim_right(*options.caller)) + ":  " + title : title;
}

void open_document(State& state, const InitOptions& options) {
  // Forms, grouped paths and re-encoded fonts exist only within one document; marks left from the
  // last one would make `select_font` skip an "RE" that the new one needs.
  state.document.forms.clear();
  state.path.grouped.clear();
  state.graphics.reenc.reset();
  restore_default_patterns(state.pt);
  // The output has to be open first: the writer drops text without a file, and `title_of` reads
  // the format that is settled here.
  open_output(state.document, state.out);
  write_front_matter(state, title_of(state.document, options), options.prolog);
}

/// The covers of arrow heads that still wait for a line of their path on the operand stack are of
/// no use once the page ends.
void drop_waiting_covers(State& state) {
  // Three waiting covers give "3 {pop}repeat".
  const int covers = take_waiting_covers(state.path);
  if (covers > 0) state.out.write(covers, "{pop}repeat");
}

// Called only when another page follows, which is why an EPS document turns into plain PostScript
// here and not in `close_document`. The page end is written first, so that the conversion copies a
// complete page.
void end_page(State& state) {
  drop_waiting_covers(state);
  write_page_end(state.out);
  if (state.document.format == Format::eps) convert_to_postscript(state);
}

void start_page(State& state, bool bbclip) {
  ++state.document.page;
  state.path.noa = 0;
  reset_frames(state);
  write_page_start(state, bbclip);

  const double width = state.paper.p_size[0] * state.settings.units.mm();
  const double height = state.paper.p_size[1] * state.settings.units.mm();
  // Frame 0 spans the whole paper, with its origin at 0 and its lengths equal to the paper's, and
  // carries the page label below.
  ps_frame(state, 0, 0., 0., width, height, {.xbl = 0., .ybl = 0., .xlen = width, .ylen = height});

  // The label is a user object, so that a caller who writes pages of its own can repeat it.
  state.out.concat_with_braces("{");
  // The distances grow with the square root of the paper size: 210 by 297 length units give about
  // 11.6 and 8.6. What `ps_text` writes lands inside the procedure opened above.
  ps_text(state, 0, tessra::trim_right(state.settings.i_pid),
          {.xl = 0.8 * std::sqrt(width), .yb = 0.5 * std::sqrt(height)});
  // This closes the brace opened before the text, which brings the writer's count of open
  // procedures back to its former value.
  state.out.concat_with_braces("}/QUpid DO QUpid XO");
}

void register_caller(std::vector<std::string>& callers, std::string_view caller) {
  // `ps_exit` cuts names to the same length, so a longer one still finds its entry. A caller that
  // starts several pages is entered once.
  const std::string name = tessra::cut_to(caller, kNameLength);
  if (!name.empty() && std::ranges::find(callers, name) == callers.end()) callers.push_back(name);
}

void close_document(State& state, int page_count) {
  drop_waiting_covers(state);
  write_page_end(state.out);
  write_trailer(state.out, page_count);
  // Page 0 marks that no document is open. It is set before the file is closed, so that a
  // `ps_exit` run from there would not close the document a second time.
  state.document.page = 0;
  state.out.close();
}

// The colours fall back to their defaults, while the bounds 0 to -1 leave the pattern and frame
// tables empty.
void release_tables(State& state) {
  state.document.callstack = {};
  state.document.forms = {};
  state.ct = default_colors();
  state.free_colors = {};
  state.pt = PatternTable(0, -1);
  state.fr = FrameTable(0, -1);
}

}  // namespace

// Opens a document or, if one is open and `fileout` is absent, ends its current page; either way a
// new page starts. Giving `fileout` closes the open document and begins another.
void ps_init(const InitOptions& options) {
  State& state = plot_state();
  // A filter that begins with 'X' is treated like none, and all levels are let through.
  const bool has_filter = options.prt && !options.prt->starts_with('X');
  state.messages.set_filter(has_filter ? *options.prt : tessra::kAllLevels);
  check_tessra_version();
  const tessra::CallScope scope("PS_INIT");

  choose_settings(state, options);
  // The old document is closed before its output name and file counter are replaced. Since this
  // leaves page 0, the branch below opens the new one.
  if (options.fileout && state.document.page > 0) ps_exit();
  choose_output_name(state.document, options.fileout);
  if (state.document.page == 0) {
    open_document(state, options);
  } else {
    end_open_paths(state);
    end_page(state);
  }
  start_page(state, options.bbclip);
  if (options.caller) register_caller(state.document.callstack, *options.caller);
}

void ps_count_page() {
  Document& document = plot_state().document;
  // Counts a page that the caller writes itself, so that the default page count of `ps_exit`
  // includes it.
  if (document.page > 0) ++document.page;
}

void ps_exit(const ExitOptions& options) {
  State& state = plot_state();
  Document& document = state.document;
  if (options.caller) {
    // With A and B registered, the exit of A returns early and that of B closes the document. The
    // early return also skips `dealloc`. An exit without a caller closes at once.
    std::erase(document.callstack, tessra::cut_to(*options.caller, kNameLength));
    if (!document.callstack.empty()) return;
  }
  if (document.page > 0) close_document(state, options.np.value_or(document.page));
  if (options.dealloc) release_tables(state);
  tessra::saft({.reset = true});
}

}  // namespace quillo
