// Reading an EPS file so that it can be embedded in a document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tessra/files.hpp"

namespace quillo {

struct EpsFile {
  std::string path;
  /// Without the "%%" comments, which would pass for the structure of the embedding document.
  std::vector<std::string> lines;
  /// The four numbers of its bounding box, as written; none when it states no usable one.
  std::optional<std::string> bounding_box;
};

/// Reads `reader` to its end; none after a read error.
std::optional<EpsFile> read_eps_file(tessra::LineReader& reader);

/// A text that ends the file's data in a document. It does not occur in the file, which may hold
/// forms of its own.
std::string end_of_data_marker(const EpsFile& file);

}  // namespace quillo
