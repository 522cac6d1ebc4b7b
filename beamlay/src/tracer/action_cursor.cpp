/*
 * Interprets a surface's action string, with positions counted from 1 and a blank standing for
 * whatever lies beyond the ends. A visit moves its own `ipos_`, while range marks change the
 * surface's state at once. parse() looks without moving, react() advances, and store() or
 * skip_split() saves where the next visit begins. `nrep` serves twice: it counts the passes of an
 * open range and the executions of a last action.
 */
#include "tracer/action_cursor.hpp"

#include <algorithm>

namespace beamlay {
namespace {

/// By how many executions a last action may pass its limit while cavity passes do not count them.
constexpr int kUncountedAllowance = 1000;
/// Counts stop growing here, far beyond the grating records that a surface can have.
constexpr int kHighestCount = 9999;

bool is_one_of(char c, std::string_view set) {
  return set.find(c) != std::string_view::npos;
}

bool is_digit(char c) {
  return '0' <= c && c <= '9';
}

}  // namespace

ActionCursor::ActionCursor(int isf, const TraceContext& context)
    : context_(context),
      isf_(isf),
      surface_(context.model.sf(isf)),
      state_(surface_.reading),
      mnrp_(context.settings.mnrp),
      ipos_(state_.ipos),
      ipos0_(ipos_) {}

char ActionCursor::at(int position) const {
  return position >= 1 && position <= std::ssize(surface_.act) ? surface_.act[position - 1] : ' ';
}

std::string_view ActionCursor::rest() const {
  const std::string_view act = surface_.act;
  return act.substr(std::min<std::size_t>(ipos_ - 1, act.size()));
}

// Behind r, t or } the first digit is the order and the digits after it the count: "r-12" gives
// order -1 and count 2. Without a second digit the count is 1 on a surface with `igr` above 0,
// else 0.
ActionCursor::Parsed ActionCursor::parse(int position) const {
  Action action{.act = at(position)};
  if (action.act == ' ') return {action, position};
  ++position;
  if (action.act != 'r' && action.act != 't' && action.act != '}') return {action, position};

  action.rep = surface_.igr > 0 ? 1 : 0;
  const char sign = at(position);
  const bool has_sign = sign == '+' || sign == '-';
  if (has_sign) ++position;
  if (!is_digit(at(position))) return {action, position, has_sign};

  action.ord = (sign == '-' ? -1 : 1) * (at(position++) - '0');
  if (is_digit(at(position))) action.rep = 0;
  while (is_digit(at(position))) {
    // Clamped at each digit, so that a long number cannot overflow.
    action.rep = std::min(10 * action.rep + (at(position++) - '0'), kHighestCount);
  }
  return {action, position};
}

Action ActionCursor::react() {
  if (passes_made_) return {};
  const Parsed parsed = parse(ipos_);
  if (parsed.bare_sign) complain("Sign without a digit!  Ignored.");
  // `ipos0_` keeps the beginning of the action, to which close_range(), read_list() and store() go
  // back.
  ipos0_ = std::exchange(ipos_, parsed.end);
  return parsed.action;
}

bool ActionCursor::pass_mark() {
  switch (peek()) {
    case '[':
      if (state_.prot) complain("Protected ranges must not be nested!");
      state_.prot = true;
      break;
    case ']':
      if (!state_.prot) complain("Opening bracket missing!  Ignored.");
      state_.prot = false;
      break;
    case '(':
    case ')':
      complain("Misplaced parenthesis!  Ignored.");
      break;
    case '{':
      if (state_.nrep > 0) complain("Repetition ranges must not be nested!");
      state_.nrep = 1;
      state_.ibra = ipos_ + 1;
      break;
    case '}':
      close_range();
      return true;
    default:
      return false;
  }
  ++ipos_;
  return true;
}

// The opening brace sets `nrep` to 1 for the first pass. With "}3" the first two arrivals raise it
// to 2 and 3 and jump back, and the third leaves the range. Without an order, a range that ends
// the string runs `mnrp_` times, one elsewhere just once.
void ActionCursor::close_range() {
  const int order = react().ord;
  if (state_.nrep < 1) return complain("Opening brace missing!  Ignored.");
  const bool ends_string = rest().find_first_not_of("] ") == std::string_view::npos;
  const int passes = ends_string && order == 0 ? mnrp_ : std::max(order, 1);
  if (state_.nrep < passes) {
    ++state_.nrep;
    ipos_ = state_.ibra;
  } else if (ends_string) {
    ipos_ = ipos0_;  // Every further visit ends at this brace too.
    passes_made_ = passes;
  } else {
    state_.nrep = 0;
  }
}

void ActionCursor::check_bra() {
  if (!is_one_of(peek(), "[]{}")) return;
  complain("Misplaced bracket or brace!  Ignored.");
  ++ipos_;
}

std::vector<Action> ActionCursor::read_list() {
  std::vector<Action> entries;
  const bool in_parentheses = peek() == '(';
  if (in_parentheses) ++ipos_;
  do {
    check_bra();
    if (peek() == ')') {
      ++ipos_;
      break;
    }
    if (const Action entry = react(); is_one_of(entry.act, "sc")) {
      complain("Misplaced split or cavity!  Ignored.");  // Lists do not nest.
    } else {
      entries.push_back(entry);
    }
    if (peek() == ' ') {
      // In "sr" the r is both the entry of the split and the last action, so the position returns
      // to it for the next visit.
      ipos_ = ipos0_;
      break;
    }
  } while (in_parentheses);
  return entries;
}

void ActionCursor::skip_split() {
  if (peek() != 's') return;
  react();
  read_list();
  state_.ipos = ipos_;
}

void ActionCursor::store(bool counted) {
  state_.ipos = ipos_;
  if (at(ipos_) != ' ') return;
  const bool unlimited = is_one_of(at(ipos_ - 1), "dhn");
  // Nothing is counted if no action was read in this visit, as both positions are then equal.
  if (!unlimited && ipos0_ < ipos_) ++(counted ? state_.nrep : state_.uncounted);
  // With a limit of 2, a count of 2 still goes back to the action; at 3 the position stays on the
  // blank and the string is used up.
  if (unlimited || state_.nrep <= mnrp_) state_.ipos = ipos0_;
}

bool ActionCursor::runs_away() const {
  // Subtracting from the counter, not adding to the limit, avoids overflow when `mnrp_` is very
  // large.
  return state_.uncounted - kUncountedAllowance > mnrp_;
}

void ActionCursor::complain(std::string_view text) const {
  context_.messages.error("Action string of " + context_.surface_title(isf_) + ":\\\\" +
                          std::string(text));
}

}  // namespace beamlay
