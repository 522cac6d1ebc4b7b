#include "support/drawings.hpp"

#include <algorithm>

#include "quillo/document.hpp"
#include "quillo/output.hpp"
#include "support/files_and_terminal.hpp"

namespace support {

std::string drawn_by(const std::function<void()>& draw) {
  const std::string mark = "%drawing";
  quillo::ps_init({.pform = "A4", .fileout = "drawing", .pid = ""});
  quillo::ps_out({mark}, {.eor = true});
  draw();
  quillo::ps_out({mark}, {.eor = true});
  quillo::ps_exit();

  std::string document = read_file(drawing_file);
  std::ranges::replace(document, '\n', ' ');
  const std::size_t begin = document.find(mark) + mark.size() + 1;
  return document.substr(begin, document.rfind(mark) - begin);
}

Box ink_of(const std::function<void()>& draw) {
  drawn_by(draw);
  return ink_boxes(drawing_file).at(0);
}

}  // namespace support
