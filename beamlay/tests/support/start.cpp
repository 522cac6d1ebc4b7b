/*
 * Each start is one `bl_init` call whose `prt` lacks the "n" that table tests add later.
 */
#include "support/start.hpp"

#include "beamlay/life_cycle.hpp"

namespace support {

void start_without_drawing() {
  beamlay::bl_init({.plot = false, .units = "mm", .prt = "we"});
}

void start_with_drawing() {
  beamlay::bl_init({.pform = "A4", .pid = "", .units = "mm", .psout = "page", .prt = "we"});
}

}  // namespace support
