#pragma once

#include <string>
#include <string_view>

#include "engine/data/FieldContext.h"

namespace gw {

// The deepest nesting of arrays and objects that designer files and console values may have: far
// beyond any real data (a scene nests a dozen or two levels, and objects at most 128 deep), far
// below what the readers, which recurse, can take on their stack.
inline constexpr int kMaxJsonDepth = 512;

// An error when `text` nests arrays and objects deeper than `maxDepth` (brackets inside strings
// do not count), naming the line and column where it does; checked before parsing.
Error CheckJsonDepth(std::string_view text, int maxDepth = kMaxJsonDepth);

// Designer files are read strictly: malformed text is refused with the parser's line and column,
// and a key given twice in one object is refused too, since the parser would otherwise keep only
// the last value and silently drop the designer's first one. Errors start with `label`.
Error ParseJsonText(std::string_view text, const std::string& label, Json& out);
Error ReadJsonFile(const std::string& file, Json& out);

}  // namespace gw
