#include "tessra/environment.hpp"

#include <cstdlib>

#include "platform/platform.hpp"
#include "tessra/text.hpp"

namespace tessra {
namespace {

std::string value_or_default(std::string_view value, std::string_view def) {
  return std::string(trim_right(is_blank(value) ? def : value));
}

}  // namespace

std::string env(std::string_view name, std::string_view def) {
  const char* const value = std::getenv(std::string(trim_right(name)).c_str());
  return value_or_default(value != nullptr ? value : "", def);
}

std::string arg(int n, std::string_view def) {
  const std::vector<std::string> arguments = platform::command_line();
  const auto index = static_cast<std::size_t>(n);
  return value_or_default(n >= 0 && index < arguments.size() ? arguments[index] : "", def);
}

std::string program_name() {
  constexpr std::string_view kExtension = ".exe";
  std::string name = arg(0);
  name.erase(0, name.find_last_of("/\\") + 1);
  if (c2l(name).ends_with(kExtension)) name.resize(name.size() - kExtension.size());
  return name;
}

}  // namespace tessra
