#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzScratch.h"

namespace gw {

class Engine;
class HeadlessPlatform;
class MemoryStore;

// What every fuzz target shares: the component registry filled once, a scratch directory of the
// process's own, and a headless engine on an in-memory store, the way the runner makes one.
// Make it with `new` and keep it to the end: it is not meant to be destroyed at exit.
class FuzzWorld {
 public:
  FuzzWorld();
  ~FuzzWorld();
  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;

  Engine& engine() { return *engine_; }
  HeadlessPlatform& platform() { return *platform_; }
  // A fresh engine (and store) reading its assets from `assetDir`: the previous one's scenes and
  // state are gone.
  void Restart(const std::string& assetDir = GW_ASSET_DIR);
  // Empty for every process: the targets write the files they open under it.
  const std::filesystem::path& scratch() const { return FuzzScratch(); }

 private:
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<MemoryStore> store_;
  std::unique_ptr<Engine> engine_;
};

// Log lines pile up until drained; a fuzzer runs millions of inputs.

}  // namespace gw
