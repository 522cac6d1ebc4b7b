// Raw PostScript output and the library's messages.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "tessra/message_front_end.hpp"

namespace quillo {

/// Options of ps_out().
struct OutOptions {
  /// Whether this call ends the line. Default: the standing choice, which is "no" inside a page.
  std::optional<bool> eor{};
  /// Replaces the standing choice, for this call and the later ones.
  std::optional<bool> eor_s{};
};

/// Writes pieces of PostScript, separated by single blanks. A line is broken only between pieces,
/// and before it would exceed 80 characters. Without an open document nothing is written.
///
///     ps_out({"GS", "0. 0. M"});
///     ps_out({"% a comment"}, {.eor = true});
void ps_out(std::initializer_list<std::string_view> pieces = {}, const OutOptions& options = {});

/// Options of ps_msg(): a `unit` for the message, and whether its last line is ended (`advance`).
using MessageOptions = tessra::ReportOptions;

/// Reports a note (`type` 0), warning (1), error (2) or fatal error (3) under the library's message
/// filter. A fatal error closes the document and ends the process with status 3.
void ps_msg(int type, std::string_view text, const MessageOptions& options = {});

/// The length of `text`, trailing blanks included.
int int_len(std::string_view text);

}  // namespace quillo
