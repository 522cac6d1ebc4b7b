/*
 * Walks through the comma-separated parameters of a data line. next() cuts one off rest_ and
 * splits it into key and raw value; the reading methods then interpret that current parameter
 * until next() is called again. Values that contain commas themselves, arrays and colours, fetch
 * their remaining pieces from rest_, so reading them also moves the walk forward. Text that cannot
 * be read is fatal, while some values out of range are reported and replaced or left out.
 */
#include "reader/parameters.hpp"

#include <cmath>
#include <limits>

#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::string_view kSuffixStart = "+-0123456789";
constexpr std::string_view kActionCharacters = " +-cdhinrstv{}()[]0123456789";
constexpr std::size_t kMostArrayElements = 1000;
constexpr std::size_t npos = std::string_view::npos;

std::optional<int> take_digit(std::string_view& text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const int digit = text.front() - '0';
  text.remove_prefix(1);
  return digit;
}

}  // namespace

bool Parameters::next() {
  const std::string_view parameter = take_until(rest_, ',');
  // A blank parameter ends the walk even when others follow it: "x=1,,y=2" stops after x.
  if (tessra::is_blank(parameter)) return false;
  ++count_;
  current_ = split_assignment(parameter);
  suffix_ = {};
  if (current_.key) {
    require_commas(*current_.key);
    key_given_ = true;
    key_ = cut_key(*current_.key);
    // A key that begins with a sign or digit is more likely the rest of a value that lacks its
    // comma.
    if (key_.find_first_of(kSuffixStart) == 0) {
      level_.messages().fatal("Occured" + where().place() + " after parameter #" +
                              std::to_string(count_) + ".  Missing comma?");
    }
  } else if (key_given_) {
    // Values may go without a key only until the first key appears.
    keyword_missing();
  }
  require_commas(raw());
  return true;
}

bool Parameters::next_named() {
  if (!next()) return false;
  if (!current_.key) keyword_missing();
  return true;
}

// Splits a key such as "c-12" into the key "c", order -1 and index 2. "c+1" has order 1 and, for
// want of a second digit, index 1. next() resets the suffix for each parameter.
void Parameters::split_off_suffix() {
  const std::size_t start = key_.find_first_of(kSuffixStart);
  if (start == npos) return;
  std::string_view digits = key_.substr(start);
  key_ = tessra::trim_right(key_.substr(0, start));

  const bool negative = digits.starts_with('-');
  if (negative || digits.starts_with('+')) digits.remove_prefix(1);
  const std::optional<int> order = take_digit(digits);
  // Since fatal does not return, order holds a digit from here on.
  if (!order) level_.messages().fatal("Occured" + where().locs());
  const int index = take_digit(digits).value_or(1);
  if (index == 0) {
    level_.messages().error("Occured" + where().locs() +
                            "\\\\Index of incidence angle must not be 0.  Changed to 1.");
  }
  suffix_ = {.order = negative ? -*order : *order, .index = std::max(index, 1)};
}

double Parameters::curvature_from_radius(const char* if_zero) const {
  const double radius = length();
  if (radius == 0) where().fatal(if_zero);
  // A radius that is tiny but not 0 can still overflow the quotient, which finite() makes fatal.
  return finite(1 / radius);
}

double Parameters::magnitude() const {
  return get_rval(raw().substr(0, raw().find('<')), scope());
}

// Reads what follows the "<" that ends the magnitude: with angles in degrees, "2<90" has magnitude
// 2 and phase pi/2. None without that sign, so that callers can tell it from a phase of 0.
std::optional<double> Parameters::phase() const {
  const std::size_t sign = raw().find('<');
  if (sign == npos) return std::nullopt;
  return get_rval(raw().substr(sign + 1), scope()) * level_.fang();
}

std::optional<int> Parameters::medium() const {
  // Added as long long, so that a large number plus the offset cannot overflow before the range
  // check.
  const long long number = static_cast<long long>(integer()) + level_.moff;
  if (is_medium_number(number)) return static_cast<int>(number);
  where().error(bad_medium_number());
  return std::nullopt;
}

std::optional<std::string> Parameters::text() const {
  std::string item;
  const tessra::ReadStatus status = tessra::read_free_form(raw(), item);
  if (status == tessra::ReadStatus::failed) unreadable();
  if (status == tessra::ReadStatus::end) return std::nullopt;
  return std::string(tessra::trim(item));
}

std::string Parameters::action_string() const {
  std::string actions = text().value_or("");
  if (actions.starts_with('@')) {
    // "@name" stands for a bound action string, looked up under the level's prefix. The name is
    // cut to the key length.
    const std::string name = level_.prefix + actions.substr(1, kKeyLength - 1);
    const auto entry = level_.bound.bound_a.find(name);
    if (entry == level_.bound.bound_a.end()) {
      where().fatal("Undefined key '" + name + "' for bound action string!");
    }
    actions = entry->second;
  } else if (actions.size() > kActionStringLength) {
    where().fatal("Action string longer than 64 characters!");
  }
  // Only reported: the string is returned with the character still in it.
  if (const std::size_t bad = actions.find_first_not_of(kActionCharacters); bad != npos) {
    where().error(std::string("Illegal character '") + actions[bad] + "' in action string!");
  }
  return actions;
}

std::vector<std::optional<double>> Parameters::array() {
  const std::size_t opening = raw().find_first_of("[/");
  // A "/" can both open and close the list, so the search for the end starts behind the opening.
  std::size_t closing = opening == npos ? npos : raw().find_first_of("]/", opening + 1);
  // next() has cut the list at its first comma. Pieces are joined until one holds the closing
  // sign: "[1" grows to "[1," and then "[1,,3]", which yields 1, no value and 3. Each search
  // starts where the new text begins.
  while (opening != npos && closing == npos && !rest_.empty()) {
    const std::size_t searched = raw().size();
    extend_over_comma();
    closing = raw().find_first_of("]/", searched);
  }
  const std::string_view inside =
      closing == npos ? "" : raw().substr(opening + 1, closing - opening - 1);
  if (tessra::is_blank(inside)) {
    level_.messages().fatal("'" + tessra::cut_to(key_, 3) + "' must be an array!  Found" +
                            where().locs());
  }

  const auto count = static_cast<std::size_t>(std::ranges::count(inside, ',')) + 1;
  if (count > kMostArrayElements) where().error("More than 1000 array elements!  Rest ignored.");
  std::vector<std::optional<double>> elements(std::min(count, kMostArrayElements));
  tessra::FreeFormReader items(inside);
  for (std::optional<double>& element : elements) {
    double value = std::numeric_limits<double>::quiet_NaN();  // Stays for an item left out.
    if (items.read(value) == tessra::ReadStatus::failed) unreadable();
    if (!std::isnan(value)) element = value;
  }
  return elements;
}

std::array<double, 3> Parameters::color(std::array<double, 3> rgb) {
  // Three components hold two commas, so the next two parameters, if there are any, are taken as
  // part of the colour without looking for a closing bracket.
  extend_over_comma();
  extend_over_comma();
  const std::string_view values = without_leading(raw().substr(0, raw().find(']')), " [(/");
  if (tessra::read_free_form(values, rgb) == tessra::ReadStatus::failed) unreadable();
  return rgb;
}

/// Adds what would be the next parameter to the current value.
void Parameters::extend_over_comma() {
  if (rest_.empty()) return;
  const std::string_view piece = take_until(rest_, ',');
  require_commas(piece);
  // Both views point into the same line, so the widened one spans the comma between them without
  // copying.
  current_.value = {raw().data(), piece.data() + piece.size()};
}

double Parameters::finite(double x) const {
  if (!std::isfinite(x)) unreadable();
  return x;
}

void Parameters::require_commas(std::string_view text) const {
  if (check(text)) return;
  level_.messages().fatal("Occured" + where().place() + " at parameter #" + std::to_string(count_) +
                          ".  Missing comma?");
}

void Parameters::keyword_missing() const {
  level_.messages().fatal("Keyword missing" + where().locs());
}

void Parameters::illegal_key() const {
  level_.messages().fatal("Illegal key \"" + tessra::cut_to(key_, 3) + "\"" + where().locs());
}

void Parameters::unreadable() const {
  level_.messages().fatal(scope().unreadable());
}

}  // namespace beamlay
