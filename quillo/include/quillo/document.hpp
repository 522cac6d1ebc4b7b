// Documents and pages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

/// The library's version. Versions compare in text order.
inline constexpr std::string_view version = "0.88g";

/// Options of ps_init(). They win over the defaults files, and those over the built-in values.
struct InitOptions {
  /// Colour index that fills this and the later pages and becomes colour 0. 0 keeps the background
  /// colour (white at first); negative: no fill, which is the initial setting.
  std::optional<int> bkgd{};
  /// The length unit, in mm, of all lengths on the page. Every document starts with 1.
  std::optional<double> punit{};
  /// Paper: "A0" to "A6", "LETTER" or "LEGAL" in any case, with "_L" appended for landscape.
  /// Default: the size used last, at first A4 landscape.
  std::optional<std::string_view> pform{};
  /// Custom paper width and height in mm; wins over `pform`. Zeros count as absent.
  std::optional<std::array<double, 2>> psize{};
  /// Quarter turns of a page of custom size on the sheet.
  int rot90 = 0;
  /// Bounding box x1, y1, x2, y2 in length units. All zero, the initial setting: the whole page.
  std::optional<std::array<double, 4>> bbox{};
  /// Clips this page to the bounding box.
  bool bbclip = false;
  /// Whether the next document to be opened is an EPS file. Default: no, unless `fileout` follows
  /// one EPS document with another.
  std::optional<bool> eps{};
  /// A defaults file to read now; "*" is standard input.
  std::optional<std::string_view> deffile{};
  /// Output name without extension; closes an open document. "*" is standard output; a last "_"
  /// numbers the documents; a blank name appends "_" to the former one. Default: the name used
  /// last, at first the program's.
  std::optional<std::string_view> fileout{};
  /// Text of the "%%Title:" comment, up to 72 characters. Default: the program's name.
  std::optional<std::string_view> title{};
  /// Text of the "%%For:" comment, up to 72 characters. Default: the user's name.
  std::optional<std::string_view> for_{};
  /// Lines of PostScript added to the prolog of a new document.
  std::vector<std::string> prolog{};
  /// Page label in text markup. Default: user, date and file name.
  std::optional<std::string_view> pid{};
  /// Letters of the messages to print: n notes, w warnings, e errors. Default, also for a text
  /// that begins with "X": "nwe".
  std::optional<std::string_view> prt{};
  /// Name of the calling package: prefixes the default title, and keeps the document open until
  /// the package has passed the same name to ps_exit().
  std::optional<std::string_view> caller{};
};

/// Opens a document and starts its first page, or starts the next page of the open document.
void ps_init(const InitOptions& options = {});

/// Counts a page that the caller has begun in the open document with its own "showpage" and
/// "%%Page:" lines, so that the pages started later are numbered after it.
void ps_count_page();

/// Options of ps_exit().
struct ExitOptions {
  /// Page count for the trailer. Default: the pages started by ps_init().
  std::optional<int> np{};
  /// Also releases the tables of colours, dash patterns, frames, forms and callers.
  bool dealloc = false;
  /// The package that has finished; the document stays open while others are registered.
  /// Default: close at once.
  std::optional<std::string_view> caller{};
};

/// Ends the last page, closes the document and empties the call chain. Safe in every state.
void ps_exit(const ExitOptions& options = {});

}  // namespace quillo
