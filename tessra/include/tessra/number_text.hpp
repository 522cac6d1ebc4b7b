// Numbers as text, by the short format codes that docs/number-formats.md describes.
// Results have no trailing blanks, at most 64 characters, and do not depend on the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessra {

/// `x` written by the code `fmt` (12 characters count), by default the stored code, at first "F.2".
/// `dfmt` replaces the stored code, for this call and all later ones. Values that are not finite
/// give "NaN", "Inf" or "-Inf". An illegal code and a number of over 64 characters are fatal.
std::string r2c(double x, std::optional<std::string_view> fmt = {},
                std::optional<std::string_view> dfmt = {});

/// `n` written by the code `fmt` (8 characters count), by default the stored code, at first "I".
/// `dfmt` replaces the stored code, for this call and all later ones.
std::string i2c(int n, std::optional<std::string_view> fmt = {},
                std::optional<std::string_view> dfmt = {});

/// Like `r2c`, with a stored code of its own.
std::string r2ch(double x, std::optional<std::string_view> fmt = {},
                 std::optional<std::string_view> dfmt = {});

/// Like `i2c`, with a stored code of its own.
std::string i2ch(int n, std::optional<std::string_view> fmt = {},
                 std::optional<std::string_view> dfmt = {});

}  // namespace tessra
