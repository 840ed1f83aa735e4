/*
 * Registers component types once per object, then builds a headless engine that Restart can
 * replace without registering again.
 */
#include "fuzz/FuzzWorld.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "game/RegisterGameComponents.h"
#include "packages/RegisterPackageComponents.h"

namespace gw {

FuzzWorld::FuzzWorld() {
  RegisterEngineComponents();
  RegisterPackageComponents();
  RegisterGameComponents();
  Restart();
}

FuzzWorld::~FuzzWorld() {
  engine_.reset();
}

void FuzzWorld::Restart(const std::string& assetDir) {
  // The engine was given raw pointers to the platform and store, so it must go before either is
  // replaced.
  engine_.reset();
  platform_ = std::make_unique<HeadlessPlatform>();
  store_ = std::make_unique<MemoryStore>();
  engine_ = std::make_unique<Engine>(EngineConfig{platform_.get(), store_.get(), 1, assetDir});
}

}  // namespace gw
