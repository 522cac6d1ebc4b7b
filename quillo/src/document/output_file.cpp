/*
 * Settles the name and format of the output and opens it. `choose_output_name` has to run before
 * `open_output`, which adds the number to names that end in '_'. A second page turns an open EPS
 * file into a PostScript file by copying it.
 */
#include "document/output_file.hpp"

#include <utility>

#include "tessra/environment.hpp"
#include "tessra/files.hpp"
#include "tessra/text.hpp"

namespace quillo {

std::string_view first_line(Format format) {
  return format == Format::eps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-3.0";
}

void choose_output_name(Document& document, std::optional<std::string_view> fileout) {
  std::string& psfile = document.psfile;
  if (fileout && !tessra::is_blank(*fileout)) {
    psfile = tessra::trim(*fileout);
    // Numbering starts afresh with each given name: "plot_" leads to "plot_1", then "plot_2".
    document.file = 0;
    return;
  }
  if (psfile.empty()) psfile = tessra::program_name();
  if (psfile.empty()) psfile = "quillo";
  if (fileout && !psfile.ends_with('_')) psfile += '_';
}

void open_output(Document& document, LineWriter& out) {
  // The request holds for one file; without it, the previous format decides.
  const bool eps = std::exchange(document.next_is_eps, {}).value_or(document.format == Format::eps);
  if (document.psfile.starts_with('*')) {
    document.format = Format::standard_output;
    document.psfn.clear();
    out.open(tessra::OutputFile::standard_output(exitsr));
    return;
  }
  document.format = eps ? Format::eps : Format::postscript;
  document.psfn = document.psfile;
  if (document.psfile.ends_with('_')) document.psfn += i2c(++document.file);
  out.open(tessra::OutputFile(document.file_name(), exitsr));
}

void convert_to_postscript(State& state) {
  state.messages.warning("EPS files must have one page only!  File extension changed to .ps .");
  // The name is taken before the format changes, as `file_name` depends on it. Closing also writes
  // the pending line, so the copy is complete.
  const std::string eps_name = state.document.file_name();
  state.out.close();
  state.document.format = Format::postscript;
  state.out.open(tessra::OutputFile(state.document.file_name(), exitsr));
  state.out.write(first_line(Format::postscript));

  std::optional<tessra::LineReader> eps = tessra::LineReader::open(eps_name);
  // The old first line is dropped, since its replacement has been written.
  if (eps && eps->read_line()) {
    while (const std::optional<std::string> line = eps->read_line()) state.out.copy_line(*line);
  }
  // The EPS file is removed only after a full copy.
  if (!eps || eps->failed()) state.messages.fatal("Cannot read file '" + eps_name + "' back!");
  eps.reset();
  tessra::remove_file(eps_name);
}

}  // namespace quillo
