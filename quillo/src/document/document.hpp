// The open document and the names around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

enum class Format { postscript, eps, standard_output };

struct Document {
  bool init = false;  ///< `ps_init` has run in this process.
  int page = 0;       ///< Number of the current page; 0 while no document is open.
  Format format = Format::postscript;
  std::optional<bool> next_is_eps;  ///< A request that waits for the next document.
  std::string psfile;               ///< Output name as given: "*", or a name that may end in "_".
  int file = 0;                     ///< Number of the last document under that name.
  std::string psfn;                 ///< Name of the open file, without extension.
  std::string user;                 ///< The user's name.
  std::string datizo;               ///< Date, time and zone of the opening, from `tessra::dtz`.
  int ncsp = 0;                     ///< First colour index above those defined in the prolog.
  std::vector<std::string> forms;   ///< Names of the EPS files defined as forms in this document.
  std::vector<std::string> callstack;  ///< The packages that keep the document open.

  /// The extension of the open file, with its point.
  std::string_view ext() const {
    if (format == Format::standard_output) return "";
    return format == Format::eps ? ".eps" : ".ps";
  }
  std::string file_name() const { return psfn + std::string(ext()); }
};

}  // namespace quillo
