/*
 * Turns a column list such as "rs, pw_6" into the columns of a ray-segment table. parse_columns()
 * splits the list into words, cleans each one with token_of(), looks up the part before the
 * underscore in kColumnTypes and derives digits and width from the rest, the column's style and
 * the size of the model. The resulting columns point into that constant table, whose functions
 * later fetch the value from a row. Those functions return plain numbers: angles in radians and,
 * for reciprocal columns, the value still to be inverted.
 */
#include "tracer/table_columns.hpp"

#include <algorithm>

#include "model/gaussian_beam.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

using enum ColumnStyle;
using Row = const RowSources&;

/// The same angle from above -pi up to and including pi.
double reduced(double radians) {
  const double positive = modulo(radians, kTwoPi);
  // An angle of 3 pi / 2 becomes -pi / 2. Exactly pi stays as it is, because the comparison is
  // strict.
  return positive > kPi ? positive - kTwoPi : positive;
}

double angle_to(Row r, int isf) {
  // The difference of two angles can leave the range even if both lie within it: 3 - (-3) = 6
  // radians becomes about -0.283.
  return reduced(r.segment.ang - r.model.sf(isf).ag);
}
double medium_of(Row r) {
  return r.model.cp(r.segment.cp).med;
}
double power_density(Row r) {
  // The power spread evenly over an ellipse with the half axes w2.t and w2.s: 6 W over half axes
  // of 1 and 2 give 6 / (2 pi), about 0.95.
  return r.segment.power() / (kPi * r.segment.w2.t * r.segment.w2.s);
}
double phase(Row r) {
  // The argument of an amplitude near zero would be mere rounding noise, so such a beam shows
  // phase 0.
  return r.segment.power() > kNearlyZero ? std::arg(r.segment.a) : 0.;
}

// Keys are matched with regard to case: "ang" and "Ang" show the same angle in two styles, while
// "Gp1t" is the phase gathered along the path and "gp1t" that of the segment alone. A reciprocal
// column returns the value to be inverted, so "R1t" and "C1t" read the same field. Functions that
// yield an integer need the explicit double, as a lambda returning int does not convert to the
// pointer type of `value`. A new key must not contain an underscore, where parse_columns() cuts it
// off, and must fit into kTokenLength together with its precision.
constexpr ColumnType kColumnTypes[] = {
    {"lb", "label", label},
    {"rs", " rs", segment_number, [](Row r) -> double { return r.ir; }},
    {"s1", "s1", surface_number, [](Row r) -> double { return r.parent.s2; }},
    {"s2", "s2", surface_number, [](Row r) -> double { return r.isf; }},
    {"act", "a", action_letter},
    {"Act", "asoi", action_with_order},
    {"med", "md", medium_number, medium_of},
    {"md", "md", medium_number, medium_of},
    {"cp", "cp", component_number, [](Row r) -> double { return r.segment.cp; }},
    {"rd", "rd[%]", number, [](Row r) { return r.segment.rd; }},
    {"w0t", "w0t[%]", number, [](Row r) { return r.segment.w0.t; }},
    {"w1t", "w1t[%]", number, [](Row r) { return r.segment.w1.t; }},
    {"w2t", "w2t[%]", number, [](Row r) { return r.segment.w2.t; }},
    {"z0t", "z0t[%]", number, [](Row r) { return r.segment.z0.t; }},
    {"z1t", "z1t[%]", number, [](Row r) { return r.segment.z1.t; }},
    {"z2t", "z2t[%]", number, [](Row r) { return r.segment.z2.t; }},
    {"C1t", "C1t[1/%]", number, [](Row r) { return r.segment.C1.t; }},
    {"C2t", "C2t[1/%]", number, [](Row r) { return r.segment.C2.t; }},
    {"R1t", "R1t[%]", reciprocal, [](Row r) { return r.segment.C1.t; }},
    {"R2t", "R2t[%]", reciprocal, [](Row r) { return r.segment.C2.t; }},
    {"w0s", "w0s[%]", number, [](Row r) { return r.segment.w0.s; }},
    {"w1s", "w1s[%]", number, [](Row r) { return r.segment.w1.s; }},
    {"w2s", "w2s[%]", number, [](Row r) { return r.segment.w2.s; }},
    {"z0s", "z0s[%]", number, [](Row r) { return r.segment.z0.s; }},
    {"z1s", "z1s[%]", number, [](Row r) { return r.segment.z1.s; }},
    {"z2s", "z2s[%]", number, [](Row r) { return r.segment.z2.s; }},
    {"C1s", "C1s[1/%]", number, [](Row r) { return r.segment.C1.s; }},
    {"C2s", "C2s[1/%]", number, [](Row r) { return r.segment.C2.s; }},
    {"R1s", "R1s[%]", reciprocal, [](Row r) { return r.segment.C1.s; }},
    {"R2s", "R2s[%]", reciprocal, [](Row r) { return r.segment.C2.s; }},
    {"ang", "ang[%]", angle, [](Row r) { return reduced(r.segment.ang); }},
    {"Ang", "Ang[%]", quadrant, [](Row r) { return r.segment.ang; }},
    {"pw", "power[W]", number, [](Row r) { return r.segment.power(); }},
    {"pd", "pd[W/%^2]", number, power_density},
    {"ph", "phas[%]", angle, phase},
    {"tpp", "tpp[%]", number, [](Row r) { return r.opl0; }},
    {"ipp", "ipp[%]", number, [](Row r) { return r.dpath; }},
    {"x1", "x1[%]", number, [](Row r) { return r.parent.x2; }},
    {"y1", "y1[%]", number, [](Row r) { return r.parent.y2; }},
    {"x2", "x2[%]", number, [](Row r) { return r.segment.x2; }},
    {"y2", "y2[%]", number, [](Row r) { return r.segment.y2; }},
    {"pa", "p_abs[W]", number, [](Row r) { return r.pabs; }},
    {"tlt", "f_tlt[%]", reciprocal, [](Row r) { return r.dc.t; }},
    {"tls", "f_tls[%]", reciprocal, [](Row r) { return r.dc.s; }},
    {"dx", "dx[%]", number, [](Row r) { return -r.model.sf(r.isf).sin_ag * r.segment.rd; }},
    {"dy", "dy[%]", number, [](Row r) { return r.model.sf(r.isf).cos_ag * r.segment.rd; }},
    {"an1", "an1[%]", angle, [](Row r) { return angle_to(r, r.parent.s2); }},
    {"an2", "an2[%]", angle, [](Row r) { return angle_to(r, r.isf); }},
    {"Gp1", "Gp1[%]", angle, [](Row r) { return wrapped(r.gouy1.t + r.gouy1.s); }},
    {"Gp2", "Gp2[%]", angle, [](Row r) { return wrapped(r.gouy2.t + r.gouy2.s); }},
    {"Gp1t", "Gp1t[%]", angle, [](Row r) { return wrapped(r.gouy1.t); }},
    {"Gp1s", "Gp1s[%]", angle, [](Row r) { return wrapped(r.gouy1.s); }},
    {"Gp2t", "Gp2t[%]", angle, [](Row r) { return wrapped(r.gouy2.t); }},
    {"Gp2s", "Gp2s[%]", angle, [](Row r) { return wrapped(r.gouy2.s); }},
    {"gp1t", "gp1t[%]", angle, [](Row r) { return gouy_phase(r.segment.z1.t, r.segment.z0.t); }},
    {"gp1s", "gp1s[%]", angle, [](Row r) { return gouy_phase(r.segment.z1.s, r.segment.z0.s); }},
    {"gp2t", "gp2t[%]", angle, [](Row r) { return gouy_phase(r.segment.z2.t, r.segment.z0.t); }},
    {"gp2s", "gp2s[%]", angle, [](Row r) { return gouy_phase(r.segment.z2.s, r.segment.z0.s); }},
};

constexpr std::string_view kSeparators = " ,\t\n\r";
// Covers the key, the underscore and the precision together; "Gp1t_12" takes 7 of the 10
// characters.
constexpr std::size_t kTokenLength = 10;
constexpr int kDefaultPrecision = 4;
constexpr int kLeastPrecision = 3;

/// A blank and the digits of the numbers up to `count`, but at least three.
int width_for_numbers_to(int count) {
  // A count of 12 is treated like 100 and gives 4 positions; 1500 gives 5.
  return 1 + static_cast<int>(std::to_string(std::max(count, 100)).size());
}

int width_of(ColumnStyle style, std::optional<int> precision, const Model& model) {
  // The optional itself is still needed below, since some styles tell a missing precision from one
  // equal to the default: "rs" is 4 wide, but "rs_4" is 5.
  const int digits = precision.value_or(kDefaultPrecision);
  switch (style) {
    case label:
      return 1 + (precision ? std::clamp(digits, 12, 32) : 16);
    case action_letter:
      return 2;
    case action_with_order:
      return 5;
    case segment_number:
      return precision ? digits + 1 : 4;
    case surface_number:
      return width_for_numbers_to(model.ns());
    case component_number:
      return width_for_numbers_to(model.noc());
    case medium_number:
      return 3;
    case quadrant:
      // One position more than a plain number of the same precision.
      return 1 + digits + kNumberFieldOverhead;
    default:
      return digits + kNumberFieldOverhead;
  }
}

/// The precision that `token` asks for behind an underscore.
std::optional<int> precision_of(std::string_view token) {
  const std::size_t underscore = token.find('_');
  if (underscore == token.npos) return std::nullopt;
  // "pw_6" asks for 6 digits and "pw_1" is raised to 3. Text behind the underscore that is no
  // integer gives the default of 4, which then counts as asked for.
  const int asked = tessra::parse_integer(token.substr(underscore + 1)).value_or(kDefaultPrecision);
  return std::clamp(asked, kLeastPrecision, kMostDigits);
}

/// `word` without quotes, as far as it counts.
std::string token_of(std::string_view word, TableKind kind, const Messages& messages) {
  std::string token;
  if (tessra::read_free_form(word, token) == tessra::ReadStatus::failed) {
    messages.fatal(kind == TableKind::print ? "It occured while parsing 'print'!"
                                            : "It occured while parsing 'write'!");
  }
  // The cut comes before key and precision are separated, so an overlong word loses the end of its
  // precision first.
  return tessra::cut_to(token, kTokenLength);
}

}  // namespace

std::string heading_of(const ColumnType& type, const Units& units) {
  std::string heading(type.heading);
  // Only the first "%" is replaced, and a heading without one stays as it is. With mm as the
  // length unit, "pd[W/%^2]" becomes "pd[W/mm^2]".
  if (const std::size_t unit = heading.find('%'); unit != heading.npos) {
    heading.replace(unit, 1, type.style == angle || type.style == quadrant ? units.ua : units.ul);
  }
  return heading;
}

bool has_left_aligned_heading(ColumnStyle style) {
  // parse_columns() does not widen these columns for their headings, so width_of() alone decides
  // how much room a heading gets.
  return style == label || style == action_letter || style == action_with_order ||
         style == medium_number;
}

std::vector<Column> parse_columns(std::string_view list, TableKind kind, const Model& model,
                                  const Units& units, const Messages& messages) {
  std::vector<Column> columns;
  for (const std::string_view word : tessra::split_words(list, kSeparators)) {
    const std::string token = token_of(word, kind, messages);
    // Without an underscore, find() returns npos and substr() keeps the whole token.
    const std::string key = token.substr(0, token.find('_'));
    const ColumnType* type = std::ranges::find(kColumnTypes, key, &ColumnType::key);
    if (type == std::end(kColumnTypes)) {
      messages.warning("Illegal print format '" + key + "' specified! Ignored.");
      // An unknown key costs only its own column; the rest of the list is still read.
      continue;
    }
    const std::optional<int> precision = precision_of(token);
    int width = width_of(type->style, precision, model);
    // A heading at the right of its column keeps a blank behind it, and the column before keeps
    // one.
    if (!has_left_aligned_heading(type->style)) {
      // "C1t[1/%]" with the unit mm has 9 characters, so its column is at least 10 wide even at a
      // low precision.
      width = std::max(width, static_cast<int>(heading_of(*type, units).size()) + 1);
    }
    columns.push_back(
        {.type = type, .digits = precision.value_or(kDefaultPrecision), .width = width});
  }
  return columns;
}

}  // namespace beamlay
