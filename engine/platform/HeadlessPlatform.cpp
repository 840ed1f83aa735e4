/*
 * Records each accepted address and logs it instead of launching anything; a refused one leaves
 * only a warning.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"

namespace gw {

bool HeadlessPlatform::OpenURL(const std::string& url) {
  if (!IsOpenableWebAddress(url)) {
    Log::Warning("Refused to open '" + url + "': only http and https addresses are opened");
    return false;
  }
  openedUrls_.push_back(url);
  Log::Info("Open URL: " + url);
  return true;
}

}  // namespace gw
