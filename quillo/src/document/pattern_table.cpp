/*
 * Checks dash patterns, keeps their PostScript definitions in a table and writes new ones to the
 * output, where the array PT holds the same entries. A new pattern passes the text check, gets an
 * index, is stored and written, and may then be selected. A call without a pattern text selects or
 * returns an existing entry, with index 0 as the fallback.
 */
#include "document/pattern_table.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "document/mirrored_table.hpp"
#include "document/state.hpp"
#include "tessra/call_stack.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"

namespace quillo {
namespace {

constexpr std::array<std::string_view, kDefaultPatternCount> kPredefinedPatterns = {
    "[]",         "[30 10]",    "[20]",           "[7 13]",
    "[6 7 6 11]", "[20 7 6 7]", "[20 7 6 7 6 7]", "[20 7 6 7 6 7 6 7]"};

/// What every PostScript interpreter must accept.
constexpr int kMostDashLengths = 11;

// Each PT entry is an array of the dash array and its offset, the two operands of setdash. "[30
// 10]" at index 1 gives "PT 1 [[30 10]0.] put", while "[30 10] 5" keeps its own offset.
std::string definition_line(int ip, std::string_view pat) {
  return "PT " + i2c(ip) + " [" + std::string(pat) + (pat.ends_with(']') ? "0.] put" : "] put");
}

/// The numbers of `text`; none if it holds anything that PostScript would not read as one.
std::optional<std::vector<double>> numbers_in(std::string_view text) {
  std::vector<double> numbers;
  for (const std::string_view word : tessra::split_words(text, " \t")) {
    const std::optional<double> number = tessra::parse_real(word);
    // PostScript knows no exponent written with d, so a word such as 1D3 is refused here.
    if (!number || !is_writable(*number) || word.find_first_of("dD") != word.npos) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

/// The dash lengths of `pat`; none if an interpreter would stumble over it.
std::optional<std::vector<double>> dash_lengths(std::string_view pat) {
  const std::size_t close = pat.find(']');
  if (!pat.starts_with('[') || close == pat.npos) return {};
  auto lengths = numbers_in(pat.substr(1, close - 1));
  const auto offset = numbers_in(pat.substr(close + 1));
  // The offset is either left out or a single number: "[3 2]" and "[3 2] 1" pass, "[3 2] 1 2" does
  // not.
  if (!lengths || !offset || offset->size() != (pat.ends_with(']') ? 0 : 1)) return {};
  // An empty array means a solid line. It must leave here, since minmax needs at least one
  // element.
  if (lengths->empty()) return lengths;
  const auto [shortest, longest] = std::ranges::minmax(*lengths);
  // The setdash operator rejects negative lengths and arrays of zeros alone; "[0 3]" is fine.
  if (shortest < 0. || longest == 0.) return {};
  return lengths;
}

bool check_pattern_text(std::string_view pat, const Messages& messages) {
  const auto lengths = dash_lengths(pat);
  if (!lengths) {
    messages.error("Illegal dash pattern '" + std::string(pat) + "'!  Ignored.");
    return false;
  }
  if (std::ssize(*lengths) > kMostDashLengths) {
    messages.error("Maximum number (11) of elements in dash pattern exceeded!  Ignored.");
    return false;
  }
  return true;
}

void define_pattern(State& state, int ip, std::string_view pat) {
  // Room has to be made before the entry is stored and its definition written.
  make_room(state.pt, ip, kPatternTableTexts, state.out, state.messages);
  state.pt(ip) = definition_line(ip, pat);
  state.out.write(*state.pt(ip));
}

/// Whether pattern `ip` is defined. If not, reports an error; for an index outside the table that
/// goes on with `outside`.
bool is_defined(const PatternTable& pt, int ip, const char* outside, const Messages& messages) {
  if (!pt.contains(ip)) {
    messages.error("Pattern index " + i2c(ip) + outside);
    return false;
  }
  if (!pt(ip)) messages.error("Pattern for index " + i2c(ip) + " undefined!");
  return pt(ip).has_value();
}

/// `ip`, or 0 after a message.
int existing_pattern(const PatternTable& pt, std::optional<int> ip, const Messages& messages) {
  if (!ip) {
    messages.warning("Missing argument(s)!");
    return 0;
  }
  const char* const outside = " outside current range of pattern table!  Set to 0 .";
  return is_defined(pt, *ip, outside, messages) ? *ip : 0;
}

}  // namespace

void restore_default_patterns(PatternTable& pt) {
  for (int ip = 0; ip < kDefaultPatternCount; ++ip) {
    pt.extend_to(ip) = definition_line(ip, kPredefinedPatterns[ip]);
  }
}

bool check_pattern(const PatternTable& pt, int ip, const Messages& messages) {
  return is_defined(pt, ip, " outside current range of pattern table!  Ignored.", messages);
}

int ps_pattern(const PatternOptions& options) {
  State& state = plot_state();
  const tessra::CallScope scope("PS_PATTERN");
  init_on_demand(state);

  int ip = 0;
  if (options.pat) {
    const std::string_view pat = tessra::trim(*options.pat);
    // A refused text returns 0 without writing LP, even if selection was asked for.
    if (!check_pattern_text(pat, state.messages)) return 0;
    ip = options.ip.value_or(first_free(state.pt));
    if (ip < 0) {
      state.messages.error("Illegal pattern index " + i2c(ip) + " !  Ignored.");
      // The negative index goes back to the caller unchanged, and nothing is defined or selected.
      return ip;
    }
    define_pattern(state, ip, pat);
  } else {
    ip = existing_pattern(state.pt, options.ip, state.messages);
  }
  if (options.sel) state.out.write(ip, "LP");
  return ip;
}

}  // namespace quillo
