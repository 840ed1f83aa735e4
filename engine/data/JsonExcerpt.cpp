#include "engine/data/JsonExcerpt.h"

namespace gw {
namespace {

constexpr size_t kExcerptBytes = 48;

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ExcerptText(std::string_view text) {
  if (text.size() <= kExcerptBytes) return std::string(text);
  size_t cut = kExcerptBytes;
  while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

std::string Excerpt(const Json& value) {
  // Bad bytes in a text become U+FFFD rather than an exception: the message must still be made.
  return ExcerptText(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace gw
