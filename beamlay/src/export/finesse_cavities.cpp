/*
 * Turns the events of a walk over the beam into `cav` lines. Starts append to `cav_`, ports where
 * a ring closes or a second arm goes on queue in `ipc_`, and `plc_` marks the line still waiting
 * for its end. Calls must come in walk order, since the queue is matched only at its front and
 * `cav_.back()` is taken as the current cavity.
 */
#include "export/finesse_cavities.hpp"

#include <utility>

namespace beamlay {

void FinesseCavities::start_at_mirror(int icav, Port exit) {
  add_waiting({i2c(icav), exit});
}

void FinesseCavities::start_at_beam_splitter(int icav, Port exit) {
  const Port way_back = parts_.reflected(exit);
  cav_.push_back({i2c(icav), exit, way_back});
  ipc_.push_back({way_back, cav_.size() - 1});
  ++prc_;
}

void FinesseCavities::branch(Port other_exit) {
  if (!plc_ || psc_ > SecondArm::branched) return;
  psc_ = SecondArm::branched;
  ipc_.push_back({other_exit, cav_.size() - 1});
}

void FinesseCavities::leave(Port exit) {
  if (psc_ != SecondArm::due || ipc_.empty()) return;
  const std::size_t line = ipc_.front().line;
  if (!take_expected(exit)) return;
  add_waiting({std::to_string(line + 1) + "A", cav_[line].start});
  psc_ = SecondArm::followed;
}

void FinesseCavities::rejoin(Port entrance) {
  if (take_expected(entrance)) --prc_;
}

bool FinesseCavities::end_at_mirror(Port entrance) {
  if (!plc_) return false;
  cav_[*plc_].end = entrance;
  plc_.reset();
  if (psc_ == SecondArm::branched) psc_ = SecondArm::due;
  if (psc_ == SecondArm::followed) psc_ = SecondArm::none;
  return true;
}

void FinesseCavities::turn_back(Port entrance) {
  if (prc_ < 1) return;
  --prc_;
  // Keeps the name but drops the assumed end, so that the line waits for a mirror again.
  cav_.back() = {cav_.back().name, entrance};
  plc_ = cav_.size() - 1;
}

void FinesseCavities::absorb() {
  if (psc_ != SecondArm::followed) return;
  psc_ = SecondArm::none;
  plc_.reset();
  // After the pop, `cav_.size()` equals the index of the removed line, which is how its queued
  // ports are recognised.
  cav_.pop_back();
  while (!ipc_.empty() && ipc_.back().line == cav_.size()) ipc_.pop_back();
}

void FinesseCavities::write(Lines& lines, const Messages& messages) const {
  for (const Cavity& cavity : cav_) {
    if (cavity.end) lines.push_back(line_of(cavity));
  }
  for (std::size_t line = 0; line < cav_.size(); ++line) {
    if (cav_[line].end) continue;
    // The number is the line's position counted from 1, which can differ from the cavity's name.
    messages.warning("Cavity" + std::to_string(line + 1) + " not respected!");
    lines.push_back("#" + line_of(cav_[line]) + " ## not respected ##");
  }
}

void FinesseCavities::add_waiting(Cavity cavity) {
  plc_ = cav_.size();
  cav_.push_back(std::move(cavity));
}

bool FinesseCavities::take_expected(Port port) {
  if (ipc_.empty() || ipc_.front().port != port) return false;
  ipc_.pop_front();
  return true;
}

std::string FinesseCavities::line_of(const Cavity& cavity) const {
  const auto place = [&](Port port) { return " " + parts_.name(port) + " " + parts_.node(port); };
  return "cav cavity" + cavity.name + place(cavity.start) + (cavity.end ? place(*cavity.end) : "");
}

}  // namespace beamlay
