/*
 * Loads the whole defaults text first, then lets the "defaults" groups write through a table of
 * addresses into the settings, the pen, the paper and the document. Groups apply in file order, so
 * a later value replaces an earlier one. Values that take effect through a call wait in
 * `PendingValues` or `DefaultsNames`: the unit is applied after each group, the font name and
 * `frac` once after the last.
 */
#include "document/defaults_file.hpp"

#include "document/name_list.hpp"
#include "tessra/files.hpp"
#include "tessra/message.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr std::size_t kForLength = 72;
constexpr std::size_t kPformLength = 16;
constexpr std::size_t kFnLength = 4;

/// The values that are not stored as they are read.
struct PendingValues {
  double punit;
  int frac;
  int rot90 = 0;  ///< Accepted only: the paper format decides the turn.
};

// The list holds addresses inside `state`, `names` and `pending`, so all three must stay in place
// for as long as it is used. `u_norm` and `u_werm` lie outside `state`, in Tessra's own message
// units.
NameListKeys keys_of(State& state, DefaultsNames& names, PendingValues& pending) {
  Settings& settings = state.settings;
  FramePosition& frame = settings.frames.f_posi;
  Pen& pen = state.graphics.pen;
  return {
      {"an", &settings.axes.i_an},
      {"bbox", std::span(state.paper.bb)},
      {"bkgd", &state.paper.p_bkgd},
      {"clip", &settings.frames.i_clip},
      {"ex_tln", &settings.axes.ex_tln},
      {"ex_tlg", &settings.axes.ex_tlg},
      {"fi", &pen.font.cfi},
      {"fi_ax", &settings.axes.i_fiax},
      {"fileout", &state.document.psfile},
      {"for", &settings.i_for},
      {"pform", &names.pform},
      {"fn", &names.fn},
      {"frac", &pending.frac},
      {"fs", &pen.font.cfs},
      {"fs_at", &settings.axes.i_fsat},
      {"fs_tl", &settings.axes.i_fstl},
      {"gnmax", &settings.markup.gnmax},
      {"ps_unit", &settings.units.i_unit},
      {"lw", &pen.clw},
      {"lw_ax", &settings.axes.i_lwax},
      {"wd_ar", &settings.arrows.wd_ar},
      {"sg_ar", &settings.arrows.sg_ar},
      {"nfrm", &settings.frames.nfr},
      {"rot90", &pending.rot90},
      {"psize", std::span(state.paper.p_size)},
      {"pid", &settings.i_pid},
      {"ssrf", &settings.markup.ssrf},
      {"tm", &settings.axes.i_tm},
      {"punit", &pending.punit},
      {"xbl", &frame.xbl},
      {"xlen", &frame.xlen},
      {"ybl", &frame.ybl},
      {"ylen", &frame.ylen},
      {"u_norm", &tessra::message_units().u_norm},
      {"u_werm", &tessra::message_units().u_werm},
  };
}

// `content_of` dereferences its reader right after this call, so `fatal` must not return.
[[noreturn]] void give_up(const Messages& messages, std::string_view file) {
  messages.fatal("Occured while reading the defaults file " + std::string(file));
}

std::string content_of(std::string_view file, const Messages& messages) {
  std::optional<tessra::LineReader> reader =
      file == "*" ? tessra::LineReader::standard_input() : tessra::LineReader::open(file);
  if (!reader) give_up(messages, file);
  std::string content;
  while (const auto line = reader->read_line()) content += *line + '\n';
  // `read_line` gives nothing both at the end and after an error; `failed` tells the two apart.
  if (reader->failed()) give_up(messages, file);
  return content;
}

/// Texts lose their outer blanks, and the short ones what exceeds their length.
void tidy_texts(State& state, DefaultsNames& names) {
  state.document.psfile = std::string(tessra::trim(state.document.psfile));
  state.settings.i_pid = std::string(tessra::trim_right(state.settings.i_pid));
  state.settings.i_for = tessra::cut_to(state.settings.i_for, kForLength);
  names.pform = tessra::c2u(tessra::trim_left(tessra::cut_to(names.pform, kPformLength)));
  names.fn = tessra::cut_to(names.fn, kFnLength);
}

}  // namespace

void get_defs(State& state, std::string_view file, DefaultsNames& names) {
  const std::string content = content_of(file, state.messages);
  const Units& units = state.settings.units;
  // Starts from the values in force, so a file without `punit` or `frac` hands the same values
  // back below.
  PendingValues pending{units.p_unit, state.out.frac()};
  const NameListKeys keys = keys_of(state, names, pending);

  TextCursor input(content);
  while (find_name_list_group(input, "defaults")) {
    // `units` refers to the live settings, so this tests the `i_unit` that the group has just
    // stored.
    if (!read_name_list_group(input, keys) || !is_usable_unit(pending.punit) ||
        !is_usable_unit(units.i_unit)) {
      give_up(state.messages, file);
    }
    change_length_unit(state, pending.punit);
  }

  tidy_texts(state, names);
  // Done after the last group, so `fn` wins even over an `fi` that follows it: "HB" selects font
  // 10. As `names` is not cleared here, a name from an earlier file wins as well.
  if (!names.fn.empty()) state.graphics.pen.font.cfi = font_by_name(names.fn);
  state.out.set_frac(pending.frac);
}

}  // namespace quillo
