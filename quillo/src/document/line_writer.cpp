/*
 * Collects pieces in a pending line and passes it to the file when it is full or ended. Closing
 * and copying both flush that line first, so text keeps its order. Opening a file discards pending
 * text and resets line sharing and the brace count, but keeps the number format.
 */
#include "document/line_writer.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "tessra/number_text.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

/// The blank before the last piece comes on top of this.
constexpr std::size_t kLineLength = 79;

/// Opening less closing braces of `code`, outside its strings and its comment.
int brace_balance(std::string_view code) {
  // "{(a}b)" gives 1, because the closing brace stands in a string. A backslash there hides the
  // next character, so "\)" does not end the string.
  int braces = 0;
  int parentheses = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    parentheses += (c == '(') - (c == ')');
    if (parentheses > 0) {
      if (c == '\\') ++i;
    } else if (c == '%') {
      break;
    } else {
      braces += (c == '{') - (c == '}');
    }
  }
  return braces;
}

}  // namespace

void LineWriter::open(tessra::OutputFile file) {
  out_ps_ = std::move(file);
  str_out_.clear();
  s_eor_ = true;
  open_procedures_ = 0;
}

void LineWriter::close() {
  end_line();
  if (out_ps_) out_ps_->close();
  out_ps_.reset();
}

void LineWriter::copy_line(std::string_view line) {
  end_line();
  if (out_ps_) out_ps_->write_line(line);
}

void LineWriter::concat(std::string_view piece) {
  piece = tessra::trim_right(piece);
  // Pieces of 40 and 39 characters still share a line of 80 with their blank; a longer single
  // piece gets a line to itself, uncut.
  if (str_out_.size() + piece.size() > kLineLength) end_line();
  if (!str_out_.empty() && !piece.empty()) str_out_ += ' ';
  str_out_ += piece;
}

void LineWriter::concat_with_braces(std::string_view piece) {
  open_procedures_ += brace_balance(piece);
  concat(piece);
}

void LineWriter::finish_procedures() {
  for (; open_procedures_ > 0; --open_procedures_) write("}exec");
}

void LineWriter::end_line() {
  if (out_ps_ && !str_out_.empty()) out_ps_->write_line(str_out_);
  str_out_.clear();
}

std::string LineWriter::r2c(double x) const {
  return tessra::r2c(x, r_fmt_);
}

void LineWriter::set_frac(int frac) {
  frac_ = std::clamp(frac, 0, std::numeric_limits<double>::digits10);
  r_fmt_ = "F*" + i2c(frac_);
}

}  // namespace quillo
