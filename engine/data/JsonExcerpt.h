#pragma once

#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace gw {

// What an error message quotes of a value: its JSON text, or the text itself, cut to its first
// few dozen characters (whole UTF-8 sequences, "..." where cut). A value may be a file's worth
// of nesting; a message stays a line.
std::string Excerpt(const Json& value);
std::string ExcerptText(std::string_view text);

}  // namespace gw
