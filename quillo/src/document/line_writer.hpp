// The one writer of the document's PostScript text.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "document/postscript_text.hpp"
#include "tessra/files.hpp"

namespace quillo {

/// Joins pieces of text with single blanks into lines of about 80 characters. A piece is a text
/// (its trailing blanks don't count), an int, or a double, which is written by `r2c`:
///
///     out.write("H", dx, dy, "L");
///
/// Without an open file everything is dropped.
class LineWriter {
 public:
  /// Starts writing to `file`, with every call ending its line.
  void open(tessra::OutputFile file);
  /// Ends the pending line and closes the file.
  void close();

  /// Adds the pieces, and ends the line unless lines are shared, as they are inside a page.
  template <class... Pieces>
  void write(const Pieces&... pieces) {
    (concat(pieces), ...);
    if (s_eor_) end_line();
  }

  /// Adds the pieces and ends the line.
  template <class... Pieces>
  void write_line(const Pieces&... pieces) {
    (concat(pieces), ...);
    end_line();
  }

  /// Writes `line` as it is, even an empty one, as a line of its own.
  void copy_line(std::string_view line);

  /// Adds one piece and leaves the line open.
  void concat(std::string_view piece);
  void concat(int n) { concat(i2c(n)); }
  void concat(double x) { concat(r2c(x)); }

  /// Adds a piece that may open or close PostScript procedures, and keeps count of those.
  void concat_with_braces(std::string_view piece);
  /// Closes and executes the procedures that such pieces have left open.
  void finish_procedures();

  /// Writes the pending line, if there is one.
  void end_line();

  /// Whether successive calls of `write` fill the same line.
  void share_lines(bool shared) { s_eor_ = !shared; }
  bool shares_lines() const { return !s_eor_; }

  /// `x`, which must be writable, with up to `frac()` decimals.
  std::string r2c(double x) const;
  int frac() const { return frac_; }
  /// The smallest positive number that `r2c` writes.
  double resolution() const { return std::pow(10., -frac_); }
  /// Sets the number of decimals, limited to what a double has.
  void set_frac(int frac);

 private:
  std::optional<tessra::OutputFile> out_ps_;
  std::string str_out_;        ///< The pending line.
  bool s_eor_ = true;          ///< Every `write` ends its line.
  int open_procedures_ = 0;    ///< Opening braces that still lack their partner.
  int frac_ = 2;               ///< Decimals of `r2c`,
  std::string r_fmt_ = "F*2";  ///< and its format code.
};

}  // namespace quillo
