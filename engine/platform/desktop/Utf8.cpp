/*
 * Decodes UTF-8 strictly, one code point per call; the caller keeps `offset` below the text's
 * size, since the lead byte is read unchecked.
 */
#include "engine/platform/desktop/Utf8.h"

namespace gw {

char32_t NextCodePoint(std::string_view text, size_t& offset) {
  constexpr char32_t kReplacement = 0xFFFD;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(offset);
  // Counts the continuation bytes; a stray continuation byte such as 0x80 gives -1.
  int extra = lead < 0x80           ? 0
              : (lead >> 5) == 0x6  ? 1
              : (lead >> 4) == 0xE  ? 2
              : (lead >> 3) == 0x1E ? 3
                                    : -1;
  if (extra == 0) {
    ++offset;
    return lead;
  }
  if (extra < 0 || offset + static_cast<size_t>(extra) >= text.size()) {
    ++offset;
    return kReplacement;
  }
  // Keeps the lead's payload bits: 0xC3 & 0x1F is 3, and a following 0xA9 makes 0xE9.
  char32_t cp = static_cast<char32_t>(lead & (0x3F >> extra));
  for (int i = 1; i <= extra; ++i) {
    unsigned char next = byte(offset + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++offset;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Rejects overlong forms: C0 80 decodes to 0, below 0x80.
  constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++offset;
    return kReplacement;
  }
  offset += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace gw
