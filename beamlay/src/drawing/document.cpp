#include "drawing/document.hpp"

#include "quillo/colors.hpp"
#include "quillo/document.hpp"
#include "quillo/text.hpp"
#include "tessra/environment.hpp"
#include "tessra/text.hpp"

namespace beamlay {
namespace {

constexpr std::string_view kCaller = "Beamlay";

/// Says who made the document with what. `user` may be empty.
std::string credit(const std::string& user) {
  return (user.empty() ? "Beamlay (v " : user + " applying Beamlay (v ") + std::string(version) +
         ")";
}

std::string default_page_label(const std::string& user) {
  const std::string shown_user = user.empty() ? user : quillo::literal_markup(user);
  return "\\fi1\\fs2." + credit(shown_user) + ", \\date, \\file";
}

}  // namespace

void begin_page(Document& document, const std::string& psout, const BlInitOptions& options) {
  if (document.name && *document.name != psout) close_document(document);
  // Naming the open document again would make the plot library start it afresh.
  std::optional<std::string_view> fileout;
  if (!document.name) fileout = psout;

  const std::string user = tessra::env("USERNAME");
  const std::string pid = options.pid ? std::string(*options.pid) : default_page_label(user);
  quillo::ps_init({.pform = tessra::c2u(tessra::trim(options.pform)),
                   .psize = options.psize,
                   .rot90 = options.rot90,
                   .fileout = fileout,
                   .for_ = credit(user),
                   .pid = pid,
                   .prt = options.prt,
                   .caller = kCaller});
  document = {.name = psout, .npg = document.npg + 1, .groups = {}};
  // The caller's colours go into the open group as much as the library's own.
  quillo::on_color_definition([&groups = document.groups] { groups.count_definition(); });
}

void close_document(Document& document) {
  quillo::on_color_definition({});
  if (document.name) {
    quillo::ps_exit({.np = document.npg, .caller = kCaller});
  } else {
    quillo::ps_exit();
  }
  document = {};
}

}  // namespace beamlay
