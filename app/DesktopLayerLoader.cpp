/*
 * Loads the desktop layer with dlopen and accepts it only if its entry point returns a table this
 * runner can use. LoadInstalledDesktopLayer asks ExecutableDirectory for the folder and passes it
 * to LoadDesktopLayer; a failure in either leaves `layer` null and the reason in `error`.
 */
#include "app/DesktopLayerLoader.h"

#include <dlfcn.h>

#include <system_error>

namespace gw {

DesktopLayerLoad LoadDesktopLayer(const std::filesystem::path& directory) {
  DesktopLayerLoad load;
  std::string file = (directory / kDesktopLayerFile).string();
  std::string failed = "the desktop layer '" + file + "' could not be loaded: ";
  // Every symbol is bound at once, so that a layer that does not fit this runner fails here,
  // with a message, and not in the middle of a frame.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    load.error = failed + (why ? why : "unknown error");
    return load;
  }
  using Entry = const DesktopLayer* (*)();
  void* symbol = dlsym(handle, kDesktopLayerEntry);
  if (!symbol) {
    // The text is copied into `error` before dlclose, since a later dl call may overwrite it.
    const char* why = dlerror();
    load.error = failed + (why ? why : "no entry point");
    dlclose(handle);
    return load;
  }
  const DesktopLayer* layer = reinterpret_cast<Entry>(symbol)();
  // The version is compared before openWindow is read, as a table of another version may be laid
  // out differently. A null table is reported as version 0.
  if (!layer || layer->version != kDesktopLayerVersion || !layer->openWindow) {
    load.error = failed + "it comes from another build of the game (interface version " +
                 std::to_string(layer ? layer->version : 0) + ", this runner needs " +
                 std::to_string(kDesktopLayerVersion) + ")";
    dlclose(handle);
    return load;
  }
  // The handle is not closed here, because `layer` points into the module.
  load.layer = layer;
  return load;
}

DesktopLayerLoad LoadInstalledDesktopLayer() {
  DesktopLayerLoad load;
  std::filesystem::path directory = ExecutableDirectory(&load.error);
  if (directory.empty()) {
    load.error = "the desktop layer could not be loaded: " + load.error;
    return load;
  }
  return LoadDesktopLayer(directory);
}

std::filesystem::path ExecutableDirectory(std::string* error) {
  std::error_code failure;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  // A relative path would be resolved against the current folder, so it is refused.
  if (failure || !self.is_absolute()) {
    if (error)
      *error = "the folder of the running executable is unknown (/proc/self/exe: " +
               (failure ? failure.message() : std::string("not an absolute path")) + ")";
    return {};
  }
  return self.parent_path();
}

}  // namespace gw
