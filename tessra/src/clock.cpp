#include "tessra/clock.hpp"

#include <chrono>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/platform.hpp"
#include "state.hpp"
#include "tessra/text.hpp"

namespace tessra {
namespace {

std::string stamp_of(const std::tm& time) {
  std::ostringstream stamp;
  stamp.imbue(std::locale::classic());  // English month names.
  stamp << std::put_time(&time, "%d %b %Y  %H:%M:%S  %z");
  return std::string(trim_right(stamp.str()));
}

}  // namespace

double clock_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string dtz(std::optional<bool> renew) {
  std::string& stamp = state().date_stamp;
  if (renew.value_or(stamp.empty())) stamp = stamp_of(platform::local_time());
  return stamp;
}

}  // namespace tessra
