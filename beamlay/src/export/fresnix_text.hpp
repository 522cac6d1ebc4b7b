#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "export/simulator_input.hpp"
#include "tessra/number_text.hpp"

namespace beamlay {

/// The number format of a Fresnix program.
inline constexpr std::string_view kFresnixFormat = "S*6";

inline std::string fresnix_number(double x) {
  return tessra::r2c(x, kFresnixFormat);
}

/// The variable that counts the round trips in cavity `icav`.
inline std::string loop_counter(int icav) {
  return "irt" + i2c(icav);
}

/// Lines of Fortran, indented by the loops that are open.
class FresnixText {
 public:
  /// Without `plots`, the statements that serve them are written as comments.
  explicit FresnixText(bool plots) : plots_(plots) {}

  /// A line as it is.
  void line(std::string text = {}) { lines_.push_back(std::move(text)); }
  void statement(std::string_view code, std::string_view comment = {},
                 std::size_t comment_column = kCommentColumn) {
    std::string text = std::string(indentation_, ' ').append(code);
    line(comment.empty() ? text : with_comment(text, comment, comment_column));
  }
  void plot_statement(std::string_view code, std::string_view comment = {}) {
    statement(code, comment);
    if (!plots_) lines_.back().replace(0, kPlotMarker.size(), kPlotMarker);
  }
  void append(const FresnixText& other) {
    lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
  }

  void indent() { indentation_ += kStep; }
  void outdent() { indentation_ -= kStep; }

  const Lines& lines() const { return lines_; }

 private:
  static constexpr std::string_view kPlotMarker = "!P";
  static constexpr std::size_t kStep = 2;

  bool plots_;
  std::size_t indentation_ = 2 * kStep;
  Lines lines_;
};

}  // namespace beamlay
