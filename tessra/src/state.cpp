#include "state.hpp"

#include <cstdlib>

namespace tessra {
namespace {

// The C library would write these buffers out too, but without a word when that fails.
void flush_units_at_exit() {
  state().stage = Stage::exiting;
  for (const auto& entry : state().units.files) flush_unit(entry.first);
  flush_unit(stdout_);
}

State* create_state() {
  std::atexit(flush_units_at_exit);
  return new State;
}

}  // namespace

State& state() {
  static State* const instance = create_state();
  return *instance;
}

}  // namespace tessra
