/*
 * Checks how bomb zones count themselves and how a visitor's body starts, cancels or completes a
 * defuse. OpenLevel builds the zones switched off, so a test first turns the holder on and runs a
 * frame before moving the visitor. The results are read from the shared bomb counter, the
 * interface's current bomb, its panel, and each bomb's timer and active state.
 */
#include "game/actors/Bomb.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/CommonInfo.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// Two bomb zones under a holder that starts switched off, a visitor far away, the interface.
class BombTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  void OpenLevel(const std::string& visitorTag = "Player") {
    Open([=, this](test::SceneBuild& b) {
      hud = test::HudRig::Build(b);
      holder = b.Object("Bombs", nullptr, false);
      for (int i = 0; i < 2; ++i) {
        GameObject* zone = b.Object("Bomb " + std::to_string(i), holder);
        // The zones stand 20 apart along x, so a visitor at x 0 or 20 touches one bomb only; z 10
        // is outside both.
        zone->transform().SetLocalPosition({i * 20.0f, 0, 0});
        zone->AddComponent<BoxCollider>()->isTrigger = true;
        bombs[i] = zone->AddComponent<Bomb>();
        bombs[i]->timeToDiffuse = 4;
      }
      panel = b.Object("GrenadePanel", &hud.ui->gameObject(), false);
      hud.ui->grenadePanel = panel;
      visitor = b.Object("Visitor");
      visitor->tag = visitorTag;
      visitor->AddComponent<SphereCollider>()->radius = 0.3f;
      visitor->transform().SetLocalPosition({0, 0, 10});
    });
  }
  void MoveVisitor(float x, float z) {
    visitor->transform().SetLocalPosition({x, 0, z});
    // The frames let the physics notice the new position before a test reads the result.
    Frames(2);
  }

  test::HudRig hud;
  GameObject* holder = nullptr;
  Bomb* bombs[2] = {};
  GameObject* panel = nullptr;
  GameObject* visitor = nullptr;
};

TEST_F(BombTest, BombsCountThemselvesOnceWhenTheyFirstBecomeActive) {
  OpenLevel();
  Frames(2);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 0) << "a holder that stays off counts nothing";
  holder->SetActive(true);
  Frames(1);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 2);
  EXPECT_EQ(bombs[0]->timer, 4);
  // Switching off and on again must not register the same bombs a second time, which would give 4.
  holder->SetActive(false);
  holder->SetActive(true);
  Frames(1);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 2) << "counted once";
}

TEST_F(BombTest, ThePlayerStartsTheDefuseOnEntryAndCancelsItOnExit) {
  OpenLevel();
  holder->SetActive(true);
  Frames(1);
  MoveVisitor(20, 0);
  EXPECT_EQ(hud.ui->currentBomb.Get(), &bombs[1]->gameObject());
  EXPECT_TRUE(panel->activeSelf());
  Seconds(2);
  MoveVisitor(20, 10);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(bombs[1]->timer, 4);
  // Five seconds exceed the full 4 s, so a defuse still running after the exit would have
  // finished.
  Seconds(5);
  EXPECT_TRUE(bombs[1]->gameObject().activeSelf()) << "not defused after leaving";
  MoveVisitor(20, 0);
  // Had the first visit's 2 s been kept, the bomb would be gone by now; 3.5 + 0.6 = 4.1 s
  // completes a fresh count.
  Seconds(3.5);
  EXPECT_TRUE(bombs[1]->gameObject().activeSelf()) << "each entry needs the full 4 s";
  Seconds(0.6);
  EXPECT_FALSE(bombs[1]->gameObject().activeSelf());
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
}

TEST_F(BombTest, OtherBodiesCauseNothing) {
  OpenLevel("Flesh");
  holder->SetActive(true);
  Frames(1);
  MoveVisitor(0, 0);
  EXPECT_FALSE(hud.ui->currentBomb);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace gw
