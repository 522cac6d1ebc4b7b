// Small text operations. A blank is the space character only; a tab is not one.
// The trimming functions return views into their argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

/// `text` without its leading blanks.
std::string_view trim_left(std::string_view text);

/// `text` without its trailing blanks.
std::string_view trim_right(std::string_view text);

/// `text` without leading and trailing blanks.
std::string_view trim(std::string_view text);

/// Whether `text` is empty or all blanks.
bool is_blank(std::string_view text);

/// `text` cut, or filled up with blanks, to exactly `length` characters.
std::string padded(std::string_view text, std::size_t length);

/// The first `length` characters of `text` without trailing blanks: what a field that long keeps.
std::string cut_to(std::string_view text, std::size_t length);

/// Orders two texts by character code, the shorter one filled up with blanks: negative when `a`
/// comes first, zero when they are equal, else positive.
int compare_padded(std::string_view a, std::string_view b);

/// The non-empty pieces of `text` between any of the characters of `separators`.
std::vector<std::string_view> split_words(std::string_view text, std::string_view separators = " ");

/// `str` with the letters a to z in upper case; all other characters stay.
std::string c2u(std::string_view str);

/// `str` with the letters A to Z in lower case; all other characters stay.
std::string c2l(std::string_view str);

/// The position, counted from 1, of the first `el` in `str` outside apostrophes and quotation
/// marks; 0 when there is none; minus the quote's character code (-39 or -34) when it lies behind
/// a quote that is never closed.
int findel(std::string_view str, std::string_view el);

}  // namespace tessra
