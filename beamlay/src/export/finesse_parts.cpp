#include "export/finesse_parts.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace beamlay {
namespace {

std::string_view port_letters(PartKind kind) {
  return kind == PartKind::mirror ? "fb" : "wnes";
}

/// The quadrant of a beam that arrives at `angle` against the normal: 1 and 2 along it, 3 and 4
/// against it. It is the port of a beam splitter that faces forwards.
int quadrant(double angle) {
  return static_cast<int>(modulo(-std::floor(angle / (kPi / 2)), 4.)) + 1;
}

int port_number(int quadrant, PartKind kind) {
  return kind == PartKind::mirror ? (quadrant + 1) / 2 : quadrant;
}

std::string pass_letters(int earlier_parts) {
  constexpr int kLetters = 26;
  std::string letters;
  for (int rest = earlier_parts; rest > 0; rest = (rest - 1) / kLetters) {
    letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % kLetters));
  }
  return letters;
}

}  // namespace

Port FinesseParts::add(int m, PartKind kind) {
  const int isf = beam_.segment(m).s2;
  const int q = quadrant(beam_.incidence(m));
  const int part = static_cast<int>(parts_.size());
  parts_.push_back({m, kind, q > 2, i2c(isf) + pass_letters(parts_on_surface_[isf]++)});
  for (int number = 1; number <= std::ssize(port_letters(kind)); ++number) {
    free_.insert(entry_of({part, number}));
  }
  return turned({part, port_number(q, kind)});
}

std::optional<Port> FinesseParts::free_entrance(int m, PartKind kind) const {
  const int number = port_number(quadrant(beam_.incidence(m)), kind);
  return first_free({beam_.segment(m).s2, kind, number}, m, true);
}

std::optional<Port> FinesseParts::free_exit(int m) const {
  const RaySegment& segment = beam_.segment(m);
  const int parent = beam_.parent(m);
  if (const auto known = entrance_of_segment_.find(parent); known != entrance_of_segment_.end()) {
    const Port port =
        segment.act.act == 't' ? transmitted(known->second) : reflected(known->second);
    return free_.contains(entry_of(port)) ? std::optional(port) : std::nullopt;
  }

  // The parent is not in the file, like a beam that returns along a space written before. Such a
  // beam can only open a port of a beam splitter, and that at an angle.
  const double angle = segment.ang - beam_.end_surface(parent).ag + beam_.normal_offset(parent);
  if (std::abs(std::sin(angle)) * beam_.length(m) <= 0.1 * segment.w2.t) return std::nullopt;
  const int isf = beam_.segment(parent).s2;
  const auto count = parts_on_surface_.find(isf);
  if (count == parts_on_surface_.end()) return std::nullopt;
  return first_free({isf, PartKind::beam_splitter, quadrant(angle + kPi)}, parent,
                    count->second > 1);
}

void FinesseParts::enter(int m, Port port) {
  entrance_of_segment_[m] = port;
  take(port);
}

void FinesseParts::take(Port port) {
  free_.erase(entry_of(port));
}

Port FinesseParts::reflected(Port port) const {
  if (parts_[port.part].kind == PartKind::mirror) return port;
  return {port.part, port.number % 2 == 1 ? port.number + 1 : port.number - 1};
}

Port FinesseParts::transmitted(Port port) const {
  const int half = static_cast<int>(port_letters(parts_[port.part].kind).size()) / 2;
  return {port.part, port.number > half ? port.number - half : port.number + half};
}

std::string FinesseParts::node(Port port) const {
  return "n" + tag(port) + port_letters(parts_[port.part].kind)[port.number - 1];
}

/// Converts between the number of a port and that of its approach, either way.
Port FinesseParts::turned(Port port) const {
  return faces_backwards(port) ? transmitted(port) : port;
}

FinesseParts::FreePort FinesseParts::entry_of(Port port) const {
  const Part& part = parts_[port.part];
  const RaySegment& segment = beam_.segment(part.segment);
  return {{segment.s2, part.kind, turned(port).number}, segment.rd, port.part};
}

/// The free port of the oldest part, if so asked among those within a beam radius of `m`'s end.
std::optional<Port> FinesseParts::first_free(const Approach& approach, int m,
                                             bool at_its_spot) const {
  const RaySegment& segment = beam_.segment(m);
  const double reach = at_its_spot ? segment.w2.t : kLargest;
  std::optional<int> oldest;
  for (auto port = free_.lower_bound({approach, segment.rd - reach, 0});
       port != free_.end() && port->approach == approach && port->rd < segment.rd + reach; ++port) {
    const double radius = std::min(reach, beam_.segment(parts_[port->part].segment).w2.t);
    if (at_its_spot && std::abs(port->rd - segment.rd) >= radius) continue;
    oldest = std::min(port->part, oldest.value_or(port->part));
  }
  if (!oldest) return std::nullopt;
  return turned({*oldest, approach.number});
}

}  // namespace beamlay
