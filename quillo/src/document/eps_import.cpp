// The errors of the import go straight to Tessra and pass no filter. Its fatal errors close the
// document like all others, so that what it holds so far can still be read.

#include "quillo/eps_import.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "document/eps_file.hpp"
#include "document/form_names.hpp"
#include "document/state.hpp"
#include "frames/placement.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/message.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

/// Keeps a picture from changing the paper. The prolog's version leaves its operand behind.
constexpr std::string_view kIgnorePageDevice = "/setpagedevice/pop load def";

void report_error(const std::string& text) {
  tessra::msg(tessra::Level::error, text);
}

/// None, after an error message, when the file cannot be opened.
std::optional<EpsFile> load(const State& state, const std::string& path) {
  std::optional<tessra::LineReader> reader = tessra::LineReader::open(path);
  if (!reader) {
    report_error(missing_file_text(path));
    return {};
  }
  std::optional<EpsFile> file = read_eps_file(*reader);
  if (!file) state.messages.fatal("Occured while reading the external PS file " + path);
  return file;
}

void copy(LineWriter& out, const EpsFile& file) {
  // A picture may count on these defaults. The page's own line width is in internal units.
  out.write_line("newpath 1 setlinewidth");
  out.copy_line("% Begin imported PS file: " + comment_text(file.path));
  for (const std::string& line : file.lines) out.copy_line(line);
  out.copy_line("% End imported PS file: " + comment_text(file.path));
}

/// None unless the document holds the form.
std::optional<std::string> find_form(const Document& document, std::string_view form) {
  const auto found = std::ranges::find(document.forms, form);
  if (found == document.forms.end()) return {};
  return postscript_form_name(form, found - document.forms.begin() + 1);
}

std::string form_box(const EpsFile& file, const std::array<int, 4>& epsbb) {
  if (epsbb == std::array<int, 4>{}) return file.bounding_box.value_or("0 0 1000 1000");
  return i2c(epsbb[0]) + ' ' + i2c(epsbb[1]) + ' ' + i2c(epsbb[2]) + ' ' + i2c(epsbb[3]);
}

/// Stores the file as a stream, and defines a form that rewinds and runs it.
void define_form(State& state, std::string_view form, const EpsFile& file,
                 const std::array<int, 4>& epsbb) {
  state.document.forms.emplace_back(form);
  const std::string name = *find_form(state.document, form);
  const std::string stream = "Image_" + name;
  const std::string marker = end_of_data_marker(file);

  LineWriter& out = state.out;
  out.write_line("/" + stream, "currentfile<</Filter/SubFileDecode/DecodeParms",
                 "<</EODCount 0/EODString(" + marker + ")>>", ">>/ReusableStreamDecode filter");
  copy(out, file);
  out.write_line(marker + " def");
  out.write("/" + name + " << /FormType 1/BBox[" + form_box(file, epsbb), "]",
            "/Matrix [1 0 0 1 0 0]/PaintProc{pop/QXstate save def",
            "/showpage{}def" + std::string(kIgnorePageDevice) + " " + stream,
            "0 setfileposition " + stream, "cvx exec QXstate restore}bind>>def");
}

/// The way from the page to a picture's coordinates, which are points.
struct PicturePlace {
  Transformation transformation;
  double dx;  ///< Shift in the picture's points.
  double dy;
};

/// None, after an error message, when one of its numbers cannot be written.
std::optional<PicturePlace> picture_place(const State& state, const InsertOptions& options) {
  const double pssf = state.settings.units.pssf();
  const double dx = options.dx * pssf * state.gsf();
  const double dy = options.dy * pssf * state.gsf();
  if (!state.messages.check_writable({dx, dy})) return {};
  std::optional<Transformation> transformation =
      xf(state, options.nf,
         {.x = {options.xu, options.xl, options.xc, options.xr},
          .y = {options.yu, options.yb, options.yc, options.yt},
          .ang = options.ang,
          .shear = options.shear,
          .sx = options.sx / pssf,
          .sy = options.sy.value_or(options.sx) / pssf});
  if (!transformation) return {};
  return PicturePlace{*std::move(transformation), dx, dy};
}

void move_to(State& state, const PicturePlace& place, const InsertOptions& options) {
  clip_to_frame(state, options.nf, options.clip);
  state.out.write(place.transformation.tross(), "H", place.dx, place.dy, "XL");
}

void place_form(State& state, std::string_view form, const InsertOptions& options) {
  const std::optional<std::string> name = find_form(state.document, form);
  if (!name) {
    report_error("A form '" + std::string(options.form) + "' has not yet been set up!  Skipped.");
    return;
  }
  const std::optional<PicturePlace> place = picture_place(state, options);
  if (!place) return;
  state.out.write("GS");
  move_to(state, *place, options);
  state.out.write(*name, "execform GR");
}

void copy_inline(State& state, const EpsFile& file, const InsertOptions& options) {
  const std::optional<PicturePlace> place = picture_place(state, options);
  if (!place) return;
  state.out.write("/QXstate save def", "/showpage{}BD", kIgnorePageDevice);
  move_to(state, *place, options);
  state.out.end_line();
  copy(state.out, file);
  state.out.write("QXstate restore");
}

std::string_view last_path_element(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

void ps_insert(const InsertOptions& options) {
  State& state = plot_state();
  const tessra::CallScope scope("PS_INSERT");
  if (state.document.page == 0) {
    report_error("A call of PS_INIT must come first!  Ignored.");
    return;
  }
  const bool placed = options.nf >= 0;
  if (placed && is_skipped(state.fr, options.nf)) return;
  const DrawnApart apart(state);

  const std::string_view form = tessra::trim(options.form);
  std::optional<EpsFile> file;
  if (!tessra::is_blank(options.file)) {
    file = load(state, std::string(tessra::trim_right(options.file)));
    if (!file) return;
    if (!form.empty()) {
      define_form(state, form, *file, options.epsbb);
    } else if (!placed) {
      define_form(state, tessra::trim(last_path_element(file->path)), *file, options.epsbb);
    }
  }

  if (!placed) return;
  if (!is_set_up(state.fr, options.nf)) state.messages.fatal(missing_frame_text(options.nf));
  if (!form.empty()) {
    place_form(state, form, options);
  } else if (file) {
    copy_inline(state, *file, options);
  }
}

}  // namespace quillo
