/*
 * Walks a body into a pickup and checks the saved values, the interface texts, the sound and
 * whether the pickup is gone. Each OpenLevel builds a new scene and interface, but the store
 * carries over between levels opened in one test, so coins add up while the interface's
 * enemyKillReward starts again from 0. WalkIn must follow OpenLevel, because the body begins out
 * of reach.
 */
#include "game/actors/PickupObjectsForPlayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/SavedKeys.h"
#include "packages/sounds/PlayerSounds.h"
#include "packages/sounds/SoundClips.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// A pickup lying at the origin, and a body 10 away that walks into it.
class PickupObjectsForPlayerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // objectName doubles as the key of the stored count. The two bounds matter for coins; stock
  // pickups pass 0 for both and still add one.
  struct Pickup {
    const char* objectName;
    bool isCoin;
    int minValue;
    int maxValue;
  };

  // With withHud false no interface is built, so hud must not be read afterwards.
  void OpenLevel(Pickup p, const std::string& visitorTag = "Player", bool withHud = true) {
    Open([=, this](test::SceneBuild& b) {
      if (withHud) hud = test::HudRig::Build(b);
      GameObject* item = b.Object("Pickup");
      item->AddComponent<SphereCollider>()->isTrigger = true;
      auto* pickup = item->AddComponent<PickupObjectsForPlayer>();
      pickup->objectName = p.objectName;
      pickup->isCoin = p.isCoin;
      pickup->minValue = p.minValue;
      pickup->maxValue = p.maxValue;
      visitor = b.Object("Visitor");
      visitor->tag = visitorTag;
      visitor->AddComponent<SphereCollider>();
      visitor->transform().SetLocalPosition({10, 0, 0});
    });
  }

  // Into the pickup's volume; the next fixed steps report the contact.
  void WalkIn() {
    visitor->transform().SetLocalPosition({0.2f, 0, 0});
    Frames(3);
  }

  // Found by name, so a pickup removed from the scene gives null.
  bool PickupGone() const { return engine.FindPath("Pickup") == nullptr; }

  test::HudRig hud;
  GameObject* visitor = nullptr;
};

TEST_F(PickupObjectsForPlayerTest, StockPickupsAddOneToTheirStoredCount) {
  struct Case {
    const char* key;
    int stored;  // on a fresh installation
  };
  // A fresh installation starts with 3 of each, so one pickup stores 4.
  for (Case c : {Case{"medkits", 4}, Case{"grenadeCount", 4}}) {
    SCOPED_TRACE(c.key);
    OpenLevel({c.key, false, 0, 0});
    WalkIn();
    // The fallback of -1 would show through if the pickup had written nothing under this key.
    EXPECT_EQ(store.GetInt(c.key, -1), c.stored);
    EXPECT_TRUE(PickupGone());
    // Both texts are checked in both cases, so the stock that was not picked up must show its
    // stored count too.
    EXPECT_EQ(hud.medkitsText->text, std::to_string(SavedKeys::Read(engine, SavedKeys::Medkits)));
    EXPECT_EQ(hud.grenadeText->text, std::to_string(SavedKeys::Read(engine, SavedKeys::Grenades)));
    EXPECT_EQ(hud.ui->enemyKillReward, 0);
  }
}

TEST_F(PickupObjectsForPlayerTest, CoinPaysARandomAmountNowAndCountsItForTheWin) {
  std::set<int> amounts;
  // If the six amounts from 5 to 10 are equally likely, the chance of 40 rounds missing one given
  // bound is (5/6)^40, about 0.07%, so seeing both bounds is a dependable check.
  for (int round = 0; round < 40; ++round) {
    // Read anew each round, because coins from earlier rounds stay in the store; the difference is
    // what this one pickup paid.
    int before = SavedKeys::Read(engine, SavedKeys::Coins);
    OpenLevel({"coins", true, 5, 10});
    WalkIn();
    int coins = SavedKeys::Read(engine, SavedKeys::Coins);
    int amount = coins - before;
    EXPECT_GE(amount, 5);
    EXPECT_LE(amount, 10);
    amounts.insert(amount);
    EXPECT_EQ(hud.ui->enemyKillReward, amount) << "a new level counts from 0";
    EXPECT_EQ(hud.coinsTexts[0]->text, std::to_string(coins));
    EXPECT_EQ(hud.coinsTexts[1]->text, std::to_string(coins));
  }
  EXPECT_TRUE(amounts.count(5) && amounts.count(10)) << "both bounds are included";
}

TEST_F(PickupObjectsForPlayerTest, CoinWithEqualBoundsIsAlwaysWorthThem) {
  // Starting from 200 shows that the 30 is added to the balance and does not replace it.
  SavedKeys::Write(engine, SavedKeys::Coins, 200);
  OpenLevel({"coins", true, 30, 30});
  WalkIn();
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 230);
  EXPECT_EQ(hud.ui->enemyKillReward, 30);
}

TEST_F(PickupObjectsForPlayerTest, AnythingButThePlayerLeavesItLying) {
  OpenLevel({"medkits", false, 0, 0}, "Flesh");
  WalkIn();
  // Checks that the key is absent, since reading it with a default could not tell an untouched
  // count from a rewritten one.
  EXPECT_FALSE(store.HasKey("medkits"));
  EXPECT_FALSE(PickupGone());
}

TEST_F(PickupObjectsForPlayerTest, WithoutAnInterfaceTheStoreStillChanges) {
  OpenLevel({"coins", true, 7, 7}, "Player", /*withHud=*/false);
  WalkIn();
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 7);
  EXPECT_TRUE(PickupGone());
}

TEST_F(PickupObjectsForPlayerTest, TwoPlayerBodiesInOneStepCollectItOnce) {
  OpenLevel({"grenadeCount", false, 0, 0});
  GameObject* second = engine.CreateObject("Second");
  second->tag = "Player";
  second->AddComponent<SphereCollider>();
  second->transform().SetLocalPosition({10, 0, 0});
  // One frame with the second body still out of reach, so that its later move is an entry like the
  // first one's.
  Frames(1);
  // Moved without running a frame; WalkIn then moves the first body before stepping, so both reach
  // the pickup together.
  second->transform().SetLocalPosition({-0.2f, 0, 0});
  WalkIn();
  // 3 at the start plus one; collecting it twice would give 5.
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Grenades), 4);
}

TEST_F(PickupObjectsForPlayerTest, ThePlayerHearsWhatItPicksUp) {
  // Registered before the level opens, so the clips are known when the pickup asks for them.
  RegisterSoundClips();
  for (auto [p, clip] : {std::pair{Pickup{"coins", true, 5, 5}, "pickup-coin"},
                         std::pair{Pickup{"medkits", false, 0, 0}, "pickup-item"}}) {
    SCOPED_TRACE(clip);
    OpenLevel(p);
    visitor->AddComponent<PlayerSounds>();
    // Gives the newly added component a frame before the contact happens.
    Frames(1);
    WalkIn();
    std::set<std::string> playing;
    for (const PlayingSound& s : engine.audio().PlayingSounds()) playing.insert(s.clip.name());
    // Comparing the whole set also fails if any other clip is playing.
    EXPECT_EQ(playing, std::set<std::string>{clip});
  }
}

}  // namespace
}  // namespace gw
