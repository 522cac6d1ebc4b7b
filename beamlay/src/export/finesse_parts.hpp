// The mirrors and beam splitters of a FINESSE file, and which of their ports are still free.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "export/traced_beam.hpp"

namespace beamlay {

/// A mirror has the ports f (1) and b (2). A beam splitter has w (1), n (2), e (3) and s (4), of
/// which 1 and 2, and 3 and 4, reflect into each other, and 1 and 3, and 2 and 4, transmit.
enum class PartKind { mirror, beam_splitter };

struct Port {
  int part = 0;    ///< Parts are counted from 0 as they are made.
  int number = 1;  ///< From 1.

  bool operator==(const Port&) const = default;
};

/// One surface gives a part for each spot, and another whenever a beam finds its port taken.
class FinesseParts {
 public:
  explicit FinesseParts(const TracedBeam& beam) : beam_(beam) {}

  /// Makes a part where segment `m` ends. Returns the port that `m` arrives at; all are still free.
  Port add(int m, PartKind kind);
  /// The free port at which `m` arrives, if a part of that kind lies at its end point.
  std::optional<Port> free_entrance(int m, PartKind kind) const;
  /// The free port by which `m` leaves the part at its start point, if there is one.
  std::optional<Port> free_exit(int m) const;

  /// Takes `port` for the arrival of segment `m`.
  void enter(int m, Port port);
  void take(Port port);

  Port reflected(Port port) const;
  Port transmitted(Port port) const;
  /// Whether the beam that made the part came against the surface's normal.
  bool faces_backwards(Port port) const { return parts_[port.part].backwards; }

  /// The surface's number, and from its second part on A, B, ... Z, AA, AB, ...
  const std::string& tag(Port port) const { return parts_[port.part].tag; }
  std::string name(Port port) const { return "sf" + tag(port); }
  std::string node(Port port) const;

 private:
  struct Part {
    int segment;  ///< The one that made it.
    PartKind kind;
    bool backwards;
    std::string tag;
  };

  /// A way onto a surface: the port's number as it would be on a part that faces forwards.
  struct Approach {
    int isf;
    PartKind kind;
    int number;

    auto operator<=>(const Approach&) const = default;
  };

  /// Ordered so that the ports of one approach lie together, along the surface.
  struct FreePort {
    Approach approach;
    double rd;
    int part;

    auto operator<=>(const FreePort&) const = default;
  };

  Port turned(Port port) const;
  FreePort entry_of(Port port) const;
  std::optional<Port> first_free(const Approach& approach, int m, bool at_its_spot) const;

  const TracedBeam& beam_;
  std::vector<Part> parts_;
  std::map<int, int> parts_on_surface_;
  std::set<FreePort> free_;
  std::map<int, Port> entrance_of_segment_;
};

}  // namespace beamlay
