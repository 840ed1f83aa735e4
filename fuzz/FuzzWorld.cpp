#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/MemoryStore.h"
#include "game/RegisterGameComponents.h"
#include "packages/RegisterPackageComponents.h"

namespace gw {

FuzzWorld::FuzzWorld() {
  RegisterEngineComponents();
  RegisterPackageComponents();
  RegisterGameComponents();
  // Memory-backed where there is such a place: the store target syncs files millions of times.
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  scratch_ = base / ("gravewick-fuzz-" + std::to_string(getpid()));
  std::filesystem::remove_all(scratch_);
  std::filesystem::create_directories(scratch_);
  // The worlds live to the end of the process and are never torn down at exit, where the order of
  // static destruction is not ours to choose; the scratch files go all the same.
  static const std::filesystem::path scratch = scratch_;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  });
  Restart();
}

FuzzWorld::~FuzzWorld() {
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

void FuzzWorld::Restart(const std::string& assetDir) {
  engine_.reset();
  platform_ = std::make_unique<HeadlessPlatform>();
  store_ = std::make_unique<MemoryStore>();
  engine_ = std::make_unique<Engine>(EngineConfig{platform_.get(), store_.get(), 1, assetDir});
}

void DropLogLines() {
  Log::Drain();
}

std::pair<std::string_view, std::string_view> SplitAt(std::string_view data,
                                                      std::string_view separator) {
  size_t at = data.find(separator);
  if (at == std::string_view::npos) return {data, {}};
  return {data.substr(0, at), data.substr(at + separator.size())};
}

}  // namespace gw
