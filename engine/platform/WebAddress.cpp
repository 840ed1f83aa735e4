/*
 * Decides which addresses may be opened by looking for the first reason against one; the yes-or-no
 * form just asks whether that reason is empty, so the two cannot disagree.
 */
#include <cctype>
#include <string>

#include "engine/platform/Platform.h"

namespace gw {

std::string WhyNotOpenable(const std::string& url) {
  auto starts = [&](const char* prefix) {
    std::string p(prefix);
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (url.empty()) return "the address is empty";
  if (!starts("http://") && !starts("https://"))
    return "only http and https addresses are opened, and this one is not";
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "a web address holds no spaces or control characters";
  size_t hostStart = url.find("//") + 2;
  if (hostStart >= url.size() || url[hostStart] == '/') return "the address names no host";
  return {};
}

bool IsOpenableWebAddress(const std::string& url) {
  return WhyNotOpenable(url).empty();
}

}  // namespace gw
