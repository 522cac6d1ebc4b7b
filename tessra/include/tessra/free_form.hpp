// Reading values from a text, the same way in every locale.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessra {

/// The whole of `text` as an integer: an optional sign and digits. None when it is anything else
/// or out of range.
std::optional<int> parse_integer(std::string_view text);

/// The whole of `text` as a real in decimal or exponent notation (exponent letter e, E, d or D).
/// None when it is anything else or too large; a value too small to be held gives 0.
std::optional<double> parse_real(std::string_view text);

/// The result of a free-form read.
enum class ReadStatus {
  ok,      ///< The item was read, or it was left out and the value stays as it was.
  end,     ///< The text holds no further item; the value stays.
  failed,  ///< The item does not fit the type, or its quote is not closed; the value stays.
};

/// Reads the items of a text one after the other. Blanks, tabs or one comma separate them. Nothing
/// between two commas leaves an item out, and a slash leaves out all the remaining ones.
class FreeFormReader {
 public:
  /// `text` must outlive the reader.
  explicit FreeFormReader(std::string_view text) : rest_(text) {}

  ReadStatus read(int& value);
  ReadStatus read(double& value);
  /// A word, or a text in apostrophes or quotation marks, where a doubled delimiter stands for one.
  ReadStatus read(std::string& value);
  /// One real per element, up to the first read that is not `ok`.
  ReadStatus read(std::span<double> values);

 private:
  template <class T, class Take>
  ReadStatus read_item(T& value, Take take);

  std::string_view rest_;
};

/// Reads the first item of `text` into an int, a double or a string, or the first items into an
/// array of doubles.
template <class T>
ReadStatus read_free_form(std::string_view text, T& value) {
  return FreeFormReader(text).read(value);
}

}  // namespace tessra
