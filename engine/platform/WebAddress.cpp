#include <cctype>
#include <string>

#include "engine/platform/Platform.h"

namespace gw {

bool IsOpenableWebAddress(const std::string& url) {
  auto starts = [&](const char* prefix) {
    std::string p(prefix);
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // a control character or space is never an address
  size_t hostStart = url.find("//") + 2;
  return hostStart < url.size() && url[hostStart] != '/';
}

}  // namespace gw
