#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/data_line.hpp"
#include "reader/expression.hpp"
#include "reader/level.hpp"

namespace beamlay {

/// The digits behind a key, as in "r-12".
struct KeySuffix {
  int order = 0;  ///< Diffraction order.
  int index = 0;  ///< Which angle of incidence, from 1; 0 without a suffix.
};

/// Steps through the parameters of a line, and reads the value of the current one in the form that
/// its key asks for. Lengths come in layout units and angles in radians. A bad value is fatal.
class Parameters {
 public:
  Parameters(std::string_view data, const Level& level) : rest_(data), level_(level) {}

  /// Moves to the next parameter. False at the end, and at an empty one.
  bool next();
  /// Moves to the next parameter, which must have a key. All of the key counts.
  bool next_named();
  /// The entry of `keys` that the current parameter names, or that stands at its position.
  template <class Key, std::size_t N>
  const Key& look_up(const std::array<Key, N>& keys);

  std::string_view key() const { return key_; }
  KeySuffix suffix() const { return suffix_; }
  const Locator& where() const { return level_.where; }

  /// The value as it is written.
  std::string_view raw() const { return current_.value; }
  double real() const { return get_rval(raw(), scope()); }
  int integer() const { return get_ival(raw(), scope()); }
  double length() const { return finite(real() * level_.flen()); }
  double angle() const { return real() * level_.fang(); }
  double curvature() const { return finite(real() / level_.flen()); }
  /// The curvature for a radius. `if_zero` is the message for a radius of 0.
  double curvature_from_radius(const char* if_zero) const;
  /// The angle behind a "<", if there is one.
  std::optional<double> phase() const;
  /// The value before a "<".
  double magnitude() const;
  /// The number that a medium has in the model. None, after an error, when there cannot be one.
  std::optional<int> medium() const;
  /// One word or a quoted text; none for an empty value.
  std::optional<std::string> text() const;
  /// An action string, or the bound one that "@name" stands for. A bad character is an error.
  std::string action_string() const;
  /// The reals in brackets, with none for each that is left out. Reaches over the commas.
  std::vector<std::optional<double>> array();
  /// Three reals; those that are left out stay as in `rgb`. Reaches over the next two commas.
  std::array<double, 3> color(std::array<double, 3> rgb);

  /// Fatal when scaling has made the value `x` overflow.
  double finite(double x) const;

 private:
  ExpressionScope scope() const { return {level_.bound, level_.prefix, level_.where, key_}; }
  void require_commas(std::string_view text) const;
  void split_off_suffix();
  void extend_over_comma();
  [[noreturn]] void keyword_missing() const;
  [[noreturn]] void illegal_key() const;
  [[noreturn]] void unreadable() const;

  std::string_view rest_;
  const Level& level_;
  std::size_t count_ = 0;  ///< The position of the current parameter, from 1.
  Assignment current_;
  std::string_view key_;
  KeySuffix suffix_;
  bool key_given_ = false;  ///< Some parameter of the line has had a key.
};

/// One key of a line type. A list of them is in the order of the positional values.
template <class Line>
struct Key {
  std::string_view name;
  void (*take)(Line& line, Parameters& value);
  bool positional = true;
};

template <class Key, std::size_t N>
const Key& Parameters::look_up(const std::array<Key, N>& keys) {
  if (!current_.key) {
    const bool has_place = count_ <= N && keys[count_ - 1].positional;
    key_ = has_place ? keys[count_ - 1].name : raw();
    if (!has_place) illegal_key();
    return keys[count_ - 1];
  }
  split_off_suffix();
  const auto entry = std::ranges::find(keys, key_.substr(0, 3), &Key::name);
  if (entry == keys.end()) illegal_key();
  return *entry;
}

/// Stores all parameters of `data` in `line`.
template <class Line, std::size_t N>
void read_keys(std::string_view data, const std::array<Key<Line>, N>& keys, const Level& level,
               Line& line) {
  Parameters parameters(data, level);
  while (parameters.next()) parameters.look_up(keys).take(line, parameters);
}

}  // namespace beamlay
