#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tracer/trace_context.hpp"

namespace beamlay {

/// Whether an action lets the beam pass as if there were no surface.
constexpr bool is_passive(char letter) {
  return letter == 'h' || letter == 'n';
}

/// Reads the action string of a surface during one visit. The ranges that it opens and closes take
/// effect at once; the surface's read position moves only with store().
class ActionCursor {
 public:
  ActionCursor(int isf, const TraceContext& context);

  /// The character that is read next; a blank when the string is used up.
  char peek() const { return passes_made_ ? ' ' : at(ipos_); }
  /// Whether the action that is read next is the last of the string.
  bool before_last_action() const { return at(parse(ipos_).end) == ' '; }
  bool still_holds(char letter) const { return rest().find(letter) != std::string_view::npos; }
  /// Where the latest action began.
  int ipos0() const { return ipos0_; }

  /// Works off the next character if that is a bracket, a brace or a parenthesis.
  bool pass_mark();
  /// Reads one action.
  Action react();
  /// Reads the entries behind s, i or c: a list in parentheses, or a single one. An entry that ends
  /// the string stays to be read as its last action.
  std::vector<Action> read_list();
  /// Moves the surface's read position behind a split, if it stands at one.
  void skip_split();

  /// Makes the next visit go on behind the latest action, or repeat it if it was the last.
  /// Only executions that are `counted` use up the repetitions.
  void store(bool counted);
  /// Whether the last action has been repeated, without being counted, beyond all reason.
  bool runs_away() const;
  /// The limit that made the string end.
  int executions() const { return passes_made_.value_or(mnrp_); }

 private:
  struct Parsed {
    Action action;
    int end = 0;             ///< The position behind it.
    bool bare_sign = false;  ///< It has a sign without a digit.
  };

  char at(int position) const;
  std::string_view rest() const;
  Parsed parse(int position) const;
  void close_range();
  void check_bra();
  void complain(std::string_view text) const;

  const TraceContext& context_;
  int isf_;
  Surface& surface_;
  ActionState& state_;
  int mnrp_;
  int ipos_;
  int ipos0_;
  std::optional<int> passes_made_;  ///< Set once a repetition range has used up the string.
};

}  // namespace beamlay
