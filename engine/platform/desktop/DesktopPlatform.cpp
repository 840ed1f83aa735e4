#include "engine/platform/desktop/DesktopPlatform.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace gw {

int DesktopPlatform::ScreenWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopPlatform::ScreenHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

bool DesktopPlatform::OpenURL(const std::string& url) {
  if (!IsOpenableWebAddress(url)) {
    Log::Warning("Refused to open '" + url + "': only http and https addresses are opened");
    return false;
  }
  if (!SpawnUrlOpener("xdg-open", url)) {
    Log::Warning("Could not open '" + url + "': xdg-open did not start");
    return false;
  }
  Log::Info("Open URL: " + url);
  return true;
}

bool SpawnUrlOpener(const std::string& program, const std::string& url) {
  // An argument vector, never a command line: the address cannot become shell syntax.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                          nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  // Reaped in the background so that no zombie is left; the game does not wait for the browser.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace gw
