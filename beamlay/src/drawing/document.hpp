#pragma once

#include <optional>
#include <string>

#include "beamlay/life_cycle.hpp"
#include "drawing/groups.hpp"

namespace beamlay {

/// The library's view of the PostScript document, which the plot library writes.
struct Document {
  std::optional<std::string> name;  ///< Its base name; none while it is not open.
  int npg = 0;                      ///< Its pages so far, the stepwise ones included.
  Groups groups;                    ///< Those of the current page.
};

/// Begins a page of the document `psout`. Another one that is open is closed first.
void begin_page(Document& document, const std::string& psout, const BlInitOptions& options);

/// Closes the document, and empties the call chain even when none is open.
void close_document(Document& document);

}  // namespace beamlay
