#include <gmock/gmock.h>

#include <complex>
#include <filesystem>
#include <numbers>
#include <sstream>

#include "support/files_and_terminal.hpp"
#include "support/ghostscript.hpp"

namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;

/// The Gouy phase at the end of the segment, in the row of the table that is labelled `name`.
double gouy_phase_at(const std::string& name) {
  for (const std::string& line : lines_of(read_file("ham1_REFL_QPD.txt"))) {
    if (!line.ends_with(name)) continue;
    std::istringstream fields(line);
    double value = 0.;
    for (int column = 1; column <= 7; ++column) fields >> value;
    return value;
  }
  return NAN;
}

/// The Gouy phase in degrees `beyond` the second lens, by the complex beam parameter. The lenses
/// are taken as thin ones at their principal planes.
double gouy_phase_by_hand(double beyond) {
  std::complex<double> q(0., std::numbers::pi * 2.1 * 2.1 / 1.064e-3);
  double phase = 0.;
  const auto travel = [&](double distance) {
    phase += std::arg(q / (q + distance));
    q += distance;
  };
  travel(470. + std::hypot(300., 109.191) + 180. + 1.54);
  q = 1. / (1. / q - 1. / 400.);
  travel(70. - 2.91 + 186.191 + 40. + 1.03);
  q = 1. / (1. / q + 1. / 150.);
  travel(beyond - 1.97);
  return phase * 180. / std::numbers::pi;
}

TEST(Driver, RunsItsBenchWithoutAWarning) {
  std::filesystem::copy(DRIVER_LAYOUT, ".");
  const CommandResult run = run_command("'" DRIVER_PROGRAM "'");
  ASSERT_TRUE(run.succeeded) << run.output;
  EXPECT_THAT(run.output, Not(testing::AnyOf(HasSubstr("WARNING"), HasSubstr("ERROR"))));
  EXPECT_EQ(count_of(run.output, "# dump"), 2);
  EXPECT_THAT(run.output, Not(HasSubstr("@ frame"))) << "a beam leaves the table";
  EXPECT_TRUE(runs_cleanly("beamlay_driver.ps"));

  EXPECT_NEAR(gouy_phase_at("QPD A"), gouy_phase_by_hand(145. + 40.), 0.05);
  // The tilted splitter shortens the way by about 2 mm.
  EXPECT_NEAR(gouy_phase_at("QPD B"), gouy_phase_by_hand(458. - 2.), 0.3);
  EXPECT_NEAR(gouy_phase_at("QPD B") - gouy_phase_at("QPD A"), 90., 1.);
}

}  // namespace
