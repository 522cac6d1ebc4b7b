/*
 * Splits an EPS file in one pass: "%%" lines feed the search for the bounding box and are dropped,
 * the others are kept without trailing blanks. The marker is chosen afterwards, as it depends on
 * all the kept lines.
 */
#include "document/eps_file.hpp"

#include <algorithm>
#include <string_view>

#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

bool is_box(std::string_view text) {
  const std::vector<std::string_view> words = tessra::split_words(text, " \t");
  return words.size() == 4 && std::ranges::all_of(words, [](std::string_view word) {
           return tessra::parse_real(word).has_value();
         });
}

/// The first box of a file counts. Once that is deferred with "(atend)" the last one does, since
/// those in between belong to embedded pictures.
class BoundingBoxSearch {
 public:
  void read_comment(std::string_view line) {
    constexpr std::string_view kEy = "%%BoundingBox:";
    // After "0 0 10 10" a second box is ignored. After "(atend)", which is itself no box, each
    // valid one replaces the last.
    if (!line.starts_with(kEy) || (box_ && !at_end_)) return;
    const std::string_view text = line.substr(kEy.size());
    if (tessra::trim_left(text).starts_with("(atend)")) at_end_ = true;
    if (is_box(text)) box_ = text;
  }

  const std::optional<std::string>& box() const { return box_; }

 private:
  std::optional<std::string> box_;
  bool at_end_ = false;
};

}  // namespace

std::optional<EpsFile> read_eps_file(tessra::LineReader& reader) {
  std::vector<std::string> lines;
  BoundingBoxSearch search;
  while (const std::optional<std::string> whole_line = reader.read_line()) {
    const std::string_view line = tessra::trim_right(*whole_line);
    if (line.starts_with("%%")) {
      search.read_comment(line);
    } else {
      lines.emplace_back(line);
    }
  }
  if (reader.failed()) return {};
  return EpsFile{reader.path(), std::move(lines), search.box()};
}

std::string end_of_data_marker(const EpsFile& file) {
  std::string marker = "*QX_EOD*";
  const auto holds_marker = [&](const std::string& text) {
    return text.find(marker) != std::string::npos;
  };
  // The path counts too, since it is written in a comment within the data. If "*QX_EOD*" occurs,
  // "*QX_EOD1*" is tried next; the loop ends because a finite file cannot hold every number.
  for (int n = 1; holds_marker(file.path) || std::ranges::any_of(file.lines, holds_marker); ++n) {
    marker = "*QX_EOD" + std::to_string(n) + "*";
  }
  return marker;
}

}  // namespace quillo
