#pragma once

#include <filesystem>
#include <string>

#include "app/WindowSession.h"

namespace gw {

// The desktop layer once loaded, or why it could not be.
struct DesktopLayerLoad {
  const DesktopLayer* layer = nullptr;
  std::string error;
};

// Loads the desktop layer (kDesktopLayerFile) from `directory` and finds its entry point. The
// layer stays loaded until the process ends: SDL and the GL driver leave threads and exit
// handlers behind that must find their code there.
DesktopLayerLoad LoadDesktopLayer(const std::filesystem::path& directory);

// The desktop layer installed beside the running executable.
DesktopLayerLoad LoadInstalledDesktopLayer();

// The folder the running executable sits in (symbolic links followed), where the desktop layer
// is installed beside it; empty, with the reason in `error`, when the system does not say. Never
// the current folder or a path from the environment: either would let whoever controls them
// choose the code a windowed run executes.
std::filesystem::path ExecutableDirectory(std::string* error);

}  // namespace gw
