#include "game/actors/SentryMachiineGunSpawner.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

class SentryMachiineGunSpawnerTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  void SetUp() override {
    Open(
        [this](test::SceneBuild& b) {
          spawner = b.With<SentryMachiineGunSpawner>("Player");
          spawner->transform().SetLocalPosition({10, 0, 5});
          // The placement is in world axes, whatever way the spawner faces.
          spawner->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
          spawner->machineGun = TemplateRef{"TestSentry"};
          spawner->spawnOffset = {1, 0, 2};
          spawner->rotation = {0, 90, 90};
        },
        "Level");
  }
  void PressB() {
    engine.input().SetKey("B", true);
    Frames(1);
    engine.input().SetKey("B", false);
    Frames(1);
  }
  int Placed() {
    int n = 0;
    for (GameObject* o : engine.activeScene().AllObjects()) n += o->name == "Sentry (Clone)";
    return n;
  }
  GameObject* Copy() {
    for (GameObject* o : engine.activeScene().AllObjects())
      if (o->name == "Sentry (Clone)") return o;
    return nullptr;
  }

  SentryMachiineGunSpawner* spawner = nullptr;
};

TEST_F(SentryMachiineGunSpawnerTest, EachPressOfBPlacesOneCopyAtTheOffset) {
  Frames(5);
  EXPECT_EQ(Placed(), 0);
  PressB();
  ASSERT_EQ(Placed(), 1);
  EXPECT_EQ(Copy()->transform().position(), (Vector3{11, 0, 7}));
  engine.input().SetKey("B", true);
  Frames(10);
  EXPECT_EQ(Placed(), 2) << "holding the key places one";
  engine.input().SetKey("B", false);
  spawner->SpawnSentryMachineGun();
  EXPECT_EQ(Placed(), 3) << "scene controls may place one too";
}

TEST_F(SentryMachiineGunSpawnerTest, TheRotationTurnsZFirstThenXThenY) {
  PressB();
  ASSERT_NE(Copy(), nullptr);
  // Rolled 90 about z, its up points along -x; the yaw of 90 about y then turns that to +z.
  // Yaw first and roll second would leave it along -x.
  Vector3 up = Copy()->transform().up();
  EXPECT_NEAR(up.x, 0, 1e-4);
  EXPECT_NEAR(up.z, 1, 1e-4);
}

}  // namespace
}  // namespace gw
