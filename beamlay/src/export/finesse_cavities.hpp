#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "export/finesse_parts.hpp"
#include "export/simulator_input.hpp"

namespace beamlay {

/// The `cav` lines of a FINESSE file, each of which names the two ends of a cavity. They are worked
/// out from what the walk over the beam meets:
///
/// - A cavity that starts at a mirror ends at the next mirror that reflects.
/// - One that starts at a beam splitter is a ring, unless mirrors turn the beam back before it has
///   come round. Then it is a folded cavity between those mirrors.
/// - A beam splitter inside a cavity opens a second arm, and with it a derived cavity.
class FinesseCavities {
 public:
  explicit FinesseCavities(const FinesseParts& parts) : parts_(parts) {}

  /// Cavity `icav` starts at a mirror, which the beam leaves by `exit`.
  void start_at_mirror(int icav, Port exit);
  /// Cavity `icav` starts at a beam splitter, which the beam leaves by `exit`.
  void start_at_beam_splitter(int icav, Port exit);
  /// A beam splitter that starts no cavity could send light to `other_exit` too.
  void branch(Port other_exit);
  /// A space begins at `exit`.
  void leave(Port exit);
  /// A space ends at a port of a part that was written before.
  void rejoin(Port entrance);
  /// A mirror can end the cavity that waits for its end; false when none waits.
  bool end_at_mirror(Port entrance);
  /// A mirror turns the beam back, so a cavity that seemed a ring starts here.
  void turn_back(Port entrance);
  /// The path ends in an absorber, so this arm is no cavity.
  void absorb();

  /// Appends the lines. One that has found no end becomes a comment, with a warning.
  void write(Lines& lines, const Messages& messages) const;

 private:
  struct Cavity {
    std::string name;
    Port start;
    std::optional<Port> end{};
  };

  /// A port at which the cavity of a line will close or go on.
  struct ExpectedPort {
    Port port;
    std::size_t line;
  };

  enum class SecondArm { none, branched, due, followed };

  void add_waiting(Cavity cavity);
  bool take_expected(Port port);
  std::string line_of(const Cavity& cavity) const;

  const FinesseParts& parts_;
  std::vector<Cavity> cav_;
  std::deque<ExpectedPort> ipc_;
  std::optional<std::size_t> plc_;   ///< The line that waits for its end.
  int prc_ = 0;                      ///< Rings that may yet turn out to be folded cavities.
  SecondArm psc_ = SecondArm::none;  ///< How far a derived cavity has got.
};

}  // namespace beamlay
