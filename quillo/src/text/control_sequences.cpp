/*
 * Looks up names of the text markup in two fixed tables, one for what follows a backslash and one
 * for the letter after a double quote. The markup parser peeks ahead with both functions, which
 * consume nothing: the length in a match, or the presence of a code, tells it how far to advance.
 * Neither function keeps state between calls. The results hold views into string literals, so they
 * stay valid after the parsed text is gone.
 */
#include "text/control_sequences.hpp"

#include <algorithm>

namespace quillo {
namespace {

using enum Action;

// The order is part of the language: an abbreviation means the first name that begins with it.
constexpr ControlSequence kControlSequences[] = {
    {"ci", color},
    {"fi", font_index},
    {"mf", medium},
    {"bf", bold},
    {"nf", upright},
    {"up", upright},
    {"it", italic},
    {"sl", italic},
    {"hs", move_right},
    {"vs", move_up},
    {"ps", phantom},
    {"9", digit_space},
    {",", thin_space},
    {"!", thin_backspace},
    {"ov", overprint},
    {"fn", font_name},
    {"fs", font_size},
    {"user", user},
    {"date", date},
    {"time", time},
    {"file", file},
    {"vt", verbatim},
    {"dag", glyph, "210"},
    {"ddag", glyph, "200"},
    {"flq", glyph, "201"},
    {"frq", glyph, "211"},
    {"glqq", glyph, "214"},
    {"grqq", glyph, "202"},
    {"lqq", glyph, "202"},
    {"rqq", glyph, "212"},
    {"endash", glyph, "215"},
    {"emdash", glyph, "205"},
    {"bullet", glyph, "203"},
    {"odot", circled_dot, "203"},
    {"prime", glyph, "213"},
    {"circ", glyph, "260"},
    {"degree", glyph, "260"},
    {"pm", glyph, "261"},
    {"euro", symbol, "240"},
    {"pounds", glyph, "243"},
    {"Y", glyph, "245"},
    {"yen", glyph, "245"},
    {"florin", glyph, "240"},
    {"P", glyph, "266"},
    {"S", glyph, "247"},
    {"x", glyph, "327"},
    {"times", glyph, "327"},
    {"cdot", centered_dot, "203"},
    {"*", symbol, "052"},
    {"Re", symbol, "302"},
    {"Im", symbol, "301"},
    {"sqrt", root, "326"},
    {"sum", symbol, "345"},
    {"int", symbol, "362"},
    {"prod", symbol, "325"},
    {"partial", symbol, "266"},
    {"nabla", symbol, "321"},
    {"infty", symbol, "245"},
    {"approx", symbol, "273"},
    {"neq", symbol, "271"},
    {"leq", symbol, "243"},
    {"geq", symbol, "263"},
    {"ll", doubled_glyph, "074"},
    {"gg", doubled_glyph, "076"},
    {"alpha", symbol, "141"},
    {"beta", symbol, "142"},
    {"gamma", symbol, "147"},
    {"delta", symbol, "144"},
    {"epsilon", symbol, "145"},
    {"zeta", symbol, "172"},
    {"eta", symbol, "150"},
    {"theta", symbol, "161"},
    {"vartheta", symbol, "112"},
    {"iota", symbol, "151"},
    {"kappa", symbol, "153"},
    {"lambda", symbol, "154"},
    {"mu", symbol, "155"},
    {"nu", symbol, "156"},
    {"xi", symbol, "170"},
    {"pi", symbol, "160"},
    {"rho", symbol, "162"},
    {"sigma", symbol, "163"},
    {"varsigma", symbol, "126"},
    {"tau", symbol, "164"},
    {"upsilon", symbol, "165"},
    {"phi", symbol, "146"},
    {"varphi", symbol, "152"},
    {"chi", symbol, "143"},
    {"psi", symbol, "171"},
    {"omega", symbol, "167"},
    {"Gamma", symbol, "107"},
    {"Delta", symbol, "104"},
    {"Theta", symbol, "121"},
    {"Lambda", symbol, "114"},
    {"Xi", symbol, "130"},
    {"Pi", symbol, "120"},
    {"Sigma", symbol, "123"},
    {"Upsilon", symbol, "241"},
    {"Phi", symbol, "106"},
    {"Psi", symbol, "131"},
    {"Omega", symbol, "127"},
};

struct QuotePair {
  char letter;
  std::string_view code;  ///< Position in ISO Latin-1, octal.
};

// The case of the letter counts: "s" has an entry and "S" has none.
constexpr QuotePair kQuotePairs[] = {
    {'A', "304"}, {'O', "326"}, {'U', "334"}, {'a', "344"}, {'o', "366"},
    {'u', "374"}, {'s', "337"}, {'e', "353"}, {'E', "313"}, {'i', "357"},
    {'I', "317"}, {'y', "377"}, {'<', "253"}, {'>', "273"},
};

}  // namespace

// Tries ever longer starts of the text, and a longer one that fits replaces the match, even by a
// different entry. For "pix" the start "p" selects "ps", "pi" selects "pi" and "pix" selects
// nothing, so the result is "pi" with length 2. A name need not be complete: "alp" gives "alpha"
// with length 3. Empty text gives no match.
std::optional<SequenceMatch> match_control_sequence(std::string_view text) {
  std::optional<SequenceMatch> match;
  for (std::size_t length = 1; length <= text.size(); ++length) {
    // The first hit counts, so a short name has to stand before the longer names that begin with
    // it. With "circ" ahead of "ci", the text "ci" would select "circ".
    const auto* found = std::ranges::find_if(kControlSequences, [&](const ControlSequence& entry) {
      return entry.name.starts_with(text.substr(0, length));
    });
    // If no name begins with this start, none begins with a longer one either.
    if (found == std::end(kControlSequences)) break;
    match = SequenceMatch{*found, length};
  }
  return match;
}

std::optional<std::string_view> quote_pair_code(char letter) {
  const auto* found = std::ranges::find(kQuotePairs, letter, &QuotePair::letter);
  // Without a code the parser keeps the quote as a character and reads the letter as ordinary
  // text.
  if (found == std::end(kQuotePairs)) return std::nullopt;
  return found->code;
}

}  // namespace quillo
