/*
 * Splits a label text into marker, name, flags and position and stores them in the surface, cut to
 * their lengths.
 */
#include "reader/surface_label.hpp"

#include "reader/data_line.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::size_t kLabelPositionLength = 16;

}  // namespace

bool set_label(Surface& surface, std::string_view text, const Locator& where) {
  if (text.empty()) return false;
  const char marker = text.front();
  text.remove_prefix(text.substr(1).starts_with(' ') ? 2 : 1);
  const std::string_view head = take_until(text, '@');
  // The trailing run of blanks and '>' forms the flags: "M1 >>" gives the name "M1" and the flags
  // " >>". A '>' further inside stays part of the name, and a head of blanks alone gives an empty
  // name, since npos + 1 is 0.
  const std::string_view name = head.substr(0, head.find_last_not_of(" >") + 1);
  const std::string_view flags = head.substr(name.size());
  const std::string_view position = tessra::trim(text);

  if (position.size() > kLabelPositionLength) {
    where.warning("Label-position strings should not be longer than 16 characters!");
  }
  surface.label = tessra::cut_to(std::string{marker, ' '}.append(name), kLabelLength);
  surface.lpos = tessra::cut_to(position, kLabelPositionLength);
  surface.lflag = flags.find('>') != std::string_view::npos;
  return flags.find(">>") != std::string_view::npos;
}

std::string label_after(const Surface& primary, char marker) {
  return std::string(primary.label).replace(0, 1, 1, marker);
}

}  // namespace beamlay
