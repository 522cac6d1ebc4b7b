// The PostScript names under which a document knows its forms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillo {

/// `name` itself when PostScript reads it as one name that means nothing else in a document.
/// Otherwise a name made from `number`, the form's place among those of the document.
std::string postscript_form_name(std::string_view name, std::size_t number);

}  // namespace quillo
