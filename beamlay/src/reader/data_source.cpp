/*
 * Hands out component data line by line, from a file, standard input or a character array, behind
 * one interface. The factories file, array and no_data choose the source and give it the name that
 * messages use. next_line then counts what it hands out, and the locator takes the line number or
 * array index from that count.
 */
#include "reader/data_source.hpp"

#include <algorithm>
#include <filesystem>

#include "tessra/environment.hpp"
#include "tessra/free_form.hpp"
#include "tessra/text.hpp"
#include "tessra/units.hpp"

namespace beamlay {
namespace {

/// How the name of every source begins. Messages of another grammar leave that out.
constexpr std::string_view kOf = " of";
// Names are either empty or begin with this text, and announce relies on that when it cuts the
// prefix off.
constexpr std::string_view kOfInput = " of input";
/// The width to which the locator is filled up in the message about a failed read.
constexpr std::size_t kLocatorWidth = 80;

// An empty name counts as well, and so does "12": it means argument 12, not a file called 12.
bool names_an_argument(std::string_view name) {
  return name.find_first_not_of("0123456789 ") == std::string_view::npos;
}

/// The command-line argument with the number in `digits`; without digits, the default file.
std::string argument(std::string_view digits) {
  if (digits.empty()) return tessra::arg(1, tessra::arg(0) + ".bld");
  int number = 0;
  if (tessra::read_free_form(digits, number) != tessra::ReadStatus::ok) return {};
  return tessra::arg(number);
}

// The answer is not tested here; opening the file decides whether it is usable. At the end of the
// input it is empty.
std::string existing_or_asked_for(std::string path, const Messages& messages) {
  if (tessra::file_exists(path)) return path;
  messages.note("\\\\File \"" + path +
                    "\" not found or cannot be opened!\\\\"
                    "Enter filename for optical component data: \a",
                {.advance = false});
  // Flushed so that the question is visible before the program waits for the answer.
  tessra::flush_unit(tessra::stdout_);
  return std::string(tessra::trim(tessra::read_line(tessra::stdin_).value_or("")));
}

// With the error code the call does not throw; a path that cannot be examined counts as not
// regular.
bool is_regular_file(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::optional<DataSource> DataSource::file(std::string_view name, const Messages& messages,
                                           const std::optional<Locator>& include_line) {
  std::string path(tessra::trim(name));
  std::optional<tessra::LineReader> reader;
  if (path == "*") {
    reader = tessra::LineReader::standard_input();
  } else if (names_an_argument(path)) {
    // The path is replaced by the resolved one, so that later messages name the actual file.
    path = existing_or_asked_for(argument(path), messages);
    reader = tessra::LineReader::open(path);
  } else if (!include_line || is_regular_file(path)) {  // A device or a pipe may never end.
    reader = tessra::LineReader::open(path);
  }
  // This also catches an include of something that is not a regular file, for which no open was
  // attempted.
  if (!reader) {
    messages.error("File \"" + path + "\" not found or cannot be opened!  Skipped." +
                   (include_line ? include_line->found() : ""));
    return std::nullopt;
  }

  if (path.starts_with("./")) path.erase(0, 2);
  DataSource source(messages, " of input file '" + path + "'");
  source.file_ = std::move(reader);
  return source;
}

DataSource DataSource::array(const tessra::CharArray& ca, std::string_view name,
                             const Messages& messages) {
  DataSource source(messages, " of input character array");
  if (!tessra::is_blank(name)) source.src_.append(" ").append(tessra::trim_right(name));
  source.array_ = &ca;
  return source;
}

DataSource DataSource::no_data(const Messages& messages) {
  // Static, because the source keeps only a pointer to the array.
  static const tessra::CharArray origin_line{"o 0., 0., 0."};
  DataSource source(messages, "");
  source.array_ = &origin_line;
  return source;
}

void DataSource::announce() const {
  // Besides keeping no_data silent, this protects the substr below, which would throw on an empty
  // name.
  if (src_.empty()) return;
  messages_->note("Input of optical component data from" + src_.substr(kOfInput.size()));
}

std::optional<std::string> DataSource::next_line() {
  if (file_) return next_file_line();
  if (count_ == array_->size()) return std::nullopt;
  // Before the increment count_ is the index from 0, after it the number from 1 of the line handed
  // out.
  return array_->begin()[count_++];
}

std::optional<std::string> DataSource::next_file_line() {
  std::optional<std::string> line = file_->read_line();
  if (line) ++count_;
  if (file_->failed()) {
    const std::string locs = locator(count_ + 1).locs();
    messages_->fatal("Occured" + tessra::padded(locs, std::max(locs.size(), kLocatorWidth)) +
                     " while reading" + src_.substr(kOf.size()) + ".");
  }
  return line;
}

Locator DataSource::locator(long long number) const {
  return {*messages_, file_ ? " on line " : " at index ", number, src_};
}

}  // namespace beamlay
