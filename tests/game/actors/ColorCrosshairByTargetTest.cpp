/*
 * Checks the crosshair's tint and the automatic fire against what lies straight ahead of the
 * player. Build opens a level with the player rig, a main camera and a crosshair image, and
 * Character then places a motionless target in the line of sight. After some frames the tests
 * compare the image's colour and the shots counted by the gun. The cases vary the target's kind,
 * distance and layer, the auto-shoot setting and the colour-blind option.
 */
#include "game/actors/ColorCrosshairByTarget.h"

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SignalTint.h"
#include "engine/ui/Image.h"
#include "game/actors/ZombieDeadInfo.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "packages/ai/AiAgent.h"
#include "tests/game/LevelSceneFixture.h"
#include "tests/packages/fps/PlayerRig.h"

namespace gw {
namespace {

constexpr Color kWhite{1, 1, 1, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

// The player at the origin looking along +z, with its crosshair; one character ahead of it.
class ColorCrosshairByTargetTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  void Build(int gunSlots) {
    Open([](test::SceneBuild&) {}, "Level");
    rig = test::PlayerRig::Build(engine, gunSlots);
    rig.camera->tag = "MainCamera";
    rig.camera->AddComponent<Camera>();
    crosshair = engine.CreateObject("Crosshair")->AddComponent<Image>();
    rig.controller->crosshair = crosshair;
    tint = rig.player->AddComponent<ColorCrosshairByTarget>();
    Seconds(0.5);  // the stored weapon is drawn
  }
  AiAgent* Character(float z, bool withInfo, bool friendly = false, int layer = 13) {
    GameObject* body = engine.CreateObject("Character");
    body->layer = layer;
    body->transform().SetLocalPosition({0, 0, z});
    auto* capsule = body->AddComponent<CapsuleCollider>();
    // A centre at 0.9 with a height of 1.8 puts the capsule's foot at the body's origin, so it
    // reaches from y 0 to 1.8.
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.5f;
    capsule->height = 1.8f;
    auto* agent = body->AddComponent<AiAgent>();
    // Without speed or damage the agent stays at the tested distance and does not harm the player
    // during the frames.
    agent->moveSpeed = 0;
    agent->attackDamage = 0;
    agent->friendly = friendly;
    if (withInfo) body->AddComponent<ZombieDeadInfo>()->isFrindly = friendly;
    return agent;
  }
  // Slot 15 holds the gun drawn in Build(20). With fewer slots the index would be out of range, so
  // the count is 0.
  int Shots() const { return rig.guns.size() > 15 ? rig.guns[15]->shotsFired : 0; }

  test::PlayerRig rig;
  Image* crosshair = nullptr;
  ColorCrosshairByTarget* tint = nullptr;
};

TEST_F(ColorCrosshairByTargetTest, TintAndAutoFireFollowWhatIsUnderTheCrosshair) {
  struct Case {
    const char* what;
    bool character, withInfo, friendly, autoShoot;
    Color tint;
    bool fires;
  };
  for (Case c :
       {Case{"nothing", false, false, false, true, kWhite, false},
        Case{"a companion", true, true, true, true, kGreen, false},
        Case{"an enemy, auto-shoot off", true, true, false, false, kRed, false},
        Case{"an enemy, auto-shoot on", true, true, false, true, kRed, true},
        Case{"an agent without death accounting", true, false, false, true, kRed, false}}) {
    SCOPED_TRACE(c.what);
    Build(20);
    CommonInfo::autoShoot = c.autoShoot;
    if (c.character) Character(10, c.withInfo, c.friendly);
    // This grey is none of the expected tints, so even the white of an empty view has to be
    // written by the component to pass.
    crosshair->color = Color(0.5f, 0.5f, 0.5f, 1);
    Frames(30);
    EXPECT_EQ(crosshair->color, c.tint);
    if (c.fires)
      EXPECT_GT(Shots(), 1) << "every frame; the gun's rate decides";
    else
      EXPECT_EQ(Shots(), 0);
  }
}

TEST_F(ColorCrosshairByTargetTest, WithoutAWeaponTheRayIs50LongOnLayers0_13And18) {
  // The ray ends at 0.8 + 50 = 50.8. A capsule at 51.1 has its near side at 51.1 - 0.4 = 50.7 and
  // is hit, while one at 51.3 begins at 50.9 and is missed. Layer 5 at distance 10 is well within
  // reach, so only its layer keeps the crosshair white.
  struct Case {
    float z;
    int layer;
    Color tint;
  };
  // The ray starts 0.8 ahead of the camera; at its height the capsule is 0.4 thick.
  for (Case c : {Case{51.1f, 13, kRed}, Case{51.3f, 13, kWhite}, Case{10, 18, kRed},
                 Case{10, 0, kRed}, Case{10, 5, kWhite}}) {
    SCOPED_TRACE(std::to_string(c.z) + " on layer " + std::to_string(c.layer));
    Build(0);
    Character(c.z, true, false, c.layer);
    Frames(2);
    EXPECT_EQ(crosshair->color, c.tint);
  }
}

// The choice of tints is kept between frames instead of being read every frame: a change in the
// settings still shows on the very next frame, either way.
TEST_F(ColorCrosshairByTargetTest, AChangeOfTheColourBlindTintsShowsOnTheNextFrame) {
  Build(20);
  CommonInfo::autoShoot = false;
  Character(10, true);
  Frames(2);
  EXPECT_EQ(crosshair->color, kRed);
  Color safeRed = SignalColor(SignalTint::Enemy, kRed, true);
  // If both tints were equal, the checks below would pass without any change having reached the
  // crosshair.
  ASSERT_FALSE(safeRed == kRed) << "the safe tint of an enemy must differ from the designed one";
  SavedKeys::Write(tint->world(), SavedKeys::ColorBlindTints, 1);
  // A single frame is the point of the test: a kept choice that was refreshed later would still
  // show the old tint here.
  Frames(1);
  EXPECT_EQ(crosshair->color, safeRed);
  SavedKeys::Write(tint->world(), SavedKeys::ColorBlindTints, 0);
  Frames(1);
  EXPECT_EQ(crosshair->color, kRed);
}

}  // namespace
}  // namespace gw
