#pragma once

#include <string>
#include <string_view>

#include "engine/data/FieldContext.h"

namespace gw {

// Designer files are read strictly: malformed text is refused with the parser's line and column,
// and a key given twice in one object is refused too, since the parser would otherwise keep only
// the last value and silently drop the designer's first one. Errors start with `label`.
Error ParseJsonText(std::string_view text, const std::string& label, Json& out);
Error ReadJsonFile(const std::string& file, Json& out);

}  // namespace gw
