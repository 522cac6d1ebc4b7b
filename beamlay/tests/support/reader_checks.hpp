// For tests that look at the records which the reader makes.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "api/state.hpp"
#include "beamlay/beamlay.hpp"
#include "support/files_and_terminal.hpp"
#include "support/layout.hpp"
#include "support/start.hpp"

namespace support {

/// Runs in millimetres and degrees, without a drawing.
class ReaderTest : public testing::Test {
 protected:
  void SetUp() override { start_without_drawing(); }

  static const beamlay::Model& model() { return beamlay::state().model; }
  static const beamlay::Surface& sf(int isf) { return model().sf(isf); }

  /// Replaces the layout. Returns the warnings and errors.
  static std::string complaints_about(std::string_view text) {
    beamlay::bl_reset(2);
    return capture([&] { read_layout(text); }).err;
  }
  /// Replaces the layout with one that must cause no complaint.
  static void read(std::string_view text) { EXPECT_EQ(complaints_about(text), "") << text; }
};

inline testing::Matcher<beamlay::Point> IsAt(double x, double y) {
  return testing::FieldsAre(testing::DoubleNear(x, 1e-9), testing::DoubleNear(y, 1e-9));
}

}  // namespace support
