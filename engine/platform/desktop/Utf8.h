#pragma once

#include <cstddef>
#include <string_view>

namespace gw {

// Decodes the code point at `offset` of UTF-8 `text` and moves `offset` past it. A malformed
// sequence yields U+FFFD and moves one byte, so every byte of any input is consumed.
char32_t NextCodePoint(std::string_view text, size_t& offset);

}  // namespace gw
