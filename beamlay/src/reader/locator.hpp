#pragma once

#include <string>
#include <string_view>

#include "model/messages.hpp"

namespace beamlay {

/// A line of component data, as messages name it.
class Locator {
 public:
  /// `counted` (" on line ") and `src` (" of input file 'a.bld'") must outlive the locator.
  Locator(const Messages& messages, std::string_view counted, long long number,
          std::string_view src)
      : messages_(&messages), counted_(counted), number_(number), src_(src) {}

  /// " on line 3 of input file 'a.bld'".
  std::string place() const {
    return std::string(counted_).append(std::to_string(number_)).append(src_);
  }
  /// The same as the end of a sentence.
  std::string locs() const { return place() + "."; }
  /// The same as a last line for a message.
  std::string found() const { return "\\\\Found" + locs(); }

  // These report `text`, followed by found().
  void warning(std::string text) const { messages_->warning(text.append(found())); }
  void error(std::string text) const { messages_->error(text.append(found())); }
  [[noreturn]] void fatal(std::string text) const { messages_->fatal(text.append(found())); }

  /// For messages that have the place in their middle.
  const Messages& messages() const { return *messages_; }

 private:
  const Messages* messages_;
  std::string_view counted_;
  long long number_;
  std::string_view src_;
};

}  // namespace beamlay
