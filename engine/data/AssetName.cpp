/*
 * Accepts 1 to 128 bytes without a leading dot, control character, slash, backslash or colon;
 * bytes above 0x7f pass.
 */
#include "engine/data/AssetName.h"

namespace gw {

bool IsAssetName(std::string_view name) {
  constexpr size_t kMaxLength = 128;
  if (name.empty() || name.size() > kMaxLength || name.front() == '.') return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace gw
