#pragma once

// A display for tests that open a window: SDL's offscreen video driver where it works (EGL on
// Mesa), else a private Xvfb server started for this test process. POSIX only, and only here.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/desktop/DesktopWindow.h"

extern char** environ;

namespace gw::test {

using EnvironmentList = std::vector<std::pair<std::string, std::string>>;

// Sets environment variables for its lifetime and puts the old values back, so that a test that
// needs a display leaves none behind for the next test of the same process.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const EnvironmentList& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class TestDisplay {
 public:
  // The variables that give a window to this process and its children; nothing when no display
  // can be had (the test then skips).
  static const EnvironmentList* Get() {
    static TestDisplay display;
    return display.works_ ? &display.environment_ : nullptr;
  }

 private:
  TestDisplay() {
    environment_ = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
    if (Probe()) return;
    for (int n = 90; n < 110 && !works_; ++n) {
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
          std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      std::string display = ":" + std::to_string(n);
      std::vector<std::string> args{"Xvfb",        display,     "-screen", "0",
                                    "1280x720x24", "-nolisten", "tcp"};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) return;
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      environment_ = {
          {"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
      if (!Probe()) StopServer();
    }
  }
  ~TestDisplay() { StopServer(); }

  bool Probe() {
    ScopedEnvironment scope(environment_);
    WindowSettings settings;
    settings.width = 320;
    settings.height = 240;
    works_ = DesktopWindow::Open(settings, nullptr) != nullptr;
    return works_;
  }

  void StopServer() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }

  EnvironmentList environment_;
  pid_t server_ = -1;
  bool works_ = false;
};

}  // namespace gw::test
