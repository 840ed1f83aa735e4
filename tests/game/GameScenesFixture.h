#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/store/MemoryStore.h"
#include "game/RegisterGameComponents.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "packages/RegisterPackageComponents.h"
#include "packages/adservices/AdServices.h"
#include "tests/app/ConsoleFixture.h"

namespace gw::test {

// The game's own scene files on a headless engine with an in-memory store, driven through the
// console as a tester or a script drives them. Each test is a fresh run of the game: the shared
// match state is cleared before and after it. The run's ad services are a simulated network under
// the shipped account, answering at once as in a console run; only a scene that holds the ad
// manager (the splash scene) uses them.
//
// The ad services are a base ahead of the console fixture: made before the engine and gone after
// it, since the engine's ad manager holds on to them until it is destroyed.
struct ShippedAdServices {
  static AdAccount ShippedAccount() {
    AdConfig config;
    Error error = ReadAdConfig(std::string(GW_ASSET_DIR) + "/ads.json", config);
    EXPECT_EQ(error, std::nullopt);
    return config.account;
  }
  AdServices::Installation ads{AdServices::Simulated(ShippedAccount(), AdNetworkSettings{})};
};

class GameScenesFixture : public ::testing::Test, public ShippedAdServices, public ConsoleFixture {
 protected:
  explicit GameScenesFixture(uint64_t seed) : ConsoleFixture(seed) {}

  static void SetUpTestSuite() {
    RegisterEngineComponents();
    RegisterPackageComponents();
    RegisterGameComponents();
  }

  void SetUp() override {
    CommonInfo::ClearForNewProcess();
    AdManager::instance.Reset();
    ASSERT_EQ(RegisterBuildList(engine, GW_ASSET_DIR), std::nullopt);
  }
  void TearDown() override { CommonInfo::ClearForNewProcess(); }

  // The value of a console command that must succeed.
  bool Active(const std::string& path) { return Value("active \"" + path + "\"").get<bool>(); }
  std::string Text(const std::string& path) {
    return Value("text \"" + path + "\"").get<std::string>();
  }
  void Click(const std::string& path) { Value("click \"" + path + "\""); }
  // A stored count, or `absent` when the key was never written.
  int Pref(const std::string& key, int absent = -1) {
    Json v = Value("pref get \"" + key + "\" int");
    return v.is_null() ? absent : v.get<int>();
  }
  std::string SceneName() { return Value("scene")["name"].get<std::string>(); }
  bool Dead(const std::string& path) {
    return Value("get \"" + path + "\" AiAgent isDead").get<bool>();
  }
  // Every living character at or under `group`, by the AI package's damage operation.
  void KillAll(const std::string& group) {
    for (const Json& path : Value("objects ZombieDeadInfo")) {
      std::string p = path.get<std::string>();
      if (p != group && p.rfind(group + "/", 0) != 0) continue;
      if (Dead(p)) continue;
      Value("call \"" + p + "\" AiAgent ApplyDamage 10000 1 null 0");
    }
  }
};

}  // namespace gw::test
