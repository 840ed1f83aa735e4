/*
 * Checks the visible side of a gun: the model built for its slot, the flash, tracer, sparks, blood
 * and shell of a shot, and its motion in a reload. A shot reaches the model by way of the
 * controller, which fills `lastShot` within Fire; the effects are looked for one frame later.
 * Effects are recognised by name, either as scene objects or as pieces held by a ShapeParticles
 * component.
 */
#include "packages/fps/WeaponModel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Shape.h"
#include "engine/scene/ShapeParticles.h"
#include "packages/ai/AiAgent.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

class WeaponModelTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  WeaponController& gun = *rig.guns[15];
  WeaponModel* model = nullptr;

  void SetUp() override {
    // Models are added before the first frame, so they start together with the rig's other
    // components.
    for (WeaponController* each : rig.guns) each->gameObject().AddComponent<WeaponModel>();
    model = gun.GetComponent<WeaponModel>();
    Frames(2);
    ASSERT_EQ(rig.controller->currentWeapon(), &gun);
  }

  // The objects and the effects' pieces called `name`.
  int Count(const std::string& name) {
    int n = 0;
    for (GameObject* object : engine.activeScene().AllObjects()) {
      if (!object->activeInHierarchy()) continue;
      if (object->name == name) ++n;
      if (auto* pieces = object->GetComponent<ShapeParticles>())
        n += static_cast<int>(pieces->Count(name));
    }
    return n;
  }

  // The box is 1 deep, so its near face is at z - 0.5. It reaches from -1 to 3 in height, which
  // covers the shot at 1.6.
  void Wall(float z) {
    GameObject* wall = engine.CreateObject("Wall");
    wall->transform().SetLocalPosition({0, 1, z});
    wall->AddComponent<BoxCollider>()->size = {10, 4, 1};
  }
};

TEST_F(WeaponModelTest, EachGunIsBuiltAsTheModelOfItsSlot) {
  EXPECT_EQ(model->shownKind(), WeaponKind::Pistol);
  EXPECT_EQ(rig.guns[12]->GetComponent<WeaponModel>()->shownKind(), WeaponKind::Sniper);
  ASSERT_NE(model->pivot(), nullptr);
  EXPECT_EQ(model->pivot()->childCount(), WeaponModelFor(WeaponKind::Pistol).parts.size() + 1)
      << "the parts and the muzzle flash";

  WeaponModel* chosen = rig.guns[3]->GetComponent<WeaponModel>();
  // Slot 3 is holstered at this point; its model has its kind all the same.
  EXPECT_EQ(chosen->shownKind(), DefaultKindForSlot(3));
}

TEST_F(WeaponModelTest, AShotFlashesBrieflyAndLeavesATracerSparksAndAShellThatFade) {
  Wall(6);
  EXPECT_FALSE(model->flashVisible());
  gun.Fire();
  Frames(1);
  EXPECT_TRUE(model->flashVisible());
  EXPECT_TRUE(gun.lastShot.hitSomething);
  EXPECT_FALSE(gun.lastShot.hitCharacter);
  // 6 less half the wall's depth of 1.
  EXPECT_NEAR(gun.lastShot.to.z, 5.5f, 1e-3f) << "the wall's near face";
  EXPECT_EQ(Count("Tracer"), 1);
  EXPECT_GT(Count("Spark"), 0);
  EXPECT_EQ(Count("Blood Drop"), 0);
  EXPECT_EQ(Count("Shell"), 1);
  EXPECT_LT(model->pivot()->localPosition().z, WeaponModelFor(WeaponKind::Pistol).hold.z)
      << "the kick moves the gun back";

  // Five frames after the shot, about 0.08 s, the flash has to be over, while the pieces get
  // another second.
  Frames(4);
  EXPECT_FALSE(model->flashVisible());
  Frames(60);
  EXPECT_EQ(Count("Spark") + Count("Shell") + Count("Tracer") + Count("Impact Flash"), 0)
      << "a second later every piece is gone";
}

TEST_F(WeaponModelTest, AHitOnACharacterBleedsAndAKillIsRecorded) {
  GameObject* body = engine.CreateObject("Target");
  body->transform().SetLocalPosition({0, 0, 5});
  // A height of 4 around y = 0 reaches up to 2, so the shot at 1.6 hits.
  body->AddComponent<BoxCollider>()->size = {1, 4, 1};
  auto* agent = body->AddComponent<AiAgent>();
  agent->detectionRange = 0;
  // At 20 damage a shot the first leaves 10 health and the second kills, which gives one hit of
  // each sort.
  agent->health = 30;
  gun.damage = 20;
  // The shots are one frame apart, which a rate limit could refuse.
  gun.fireRate = 0;
  Frames(1);

  gun.Fire();
  Frames(1);
  EXPECT_TRUE(gun.lastShot.hitCharacter);
  EXPECT_FALSE(gun.lastShot.killed);
  EXPECT_GT(Count("Blood Drop"), 0);
  EXPECT_EQ(Count("Spark"), 0);

  gun.Fire();
  // Read without running a frame: the outcome is recorded by Fire itself.
  EXPECT_TRUE(gun.lastShot.killed);
  EXPECT_EQ(gun.lastShot.serial, gun.shotsFired);
}

TEST_F(WeaponModelTest, AReloadDipsTheModelAndItComesBackAfterwards) {
  gun.reloadTime = 1;
  gun.roundsInMag = 1;
  gun.Fire();  // the last round starts the reload
  ASSERT_TRUE(gun.isReloading);
  // Half of the 1 s reload, where the dip is deepest.
  Frames(30);
  float dip = model->pivot()->localPosition().y;
  EXPECT_LT(dip, -0.05f);
  // 90 frames in all leave half a second after the reload for the kick of the shot to settle too.
  Frames(60);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_NEAR(model->pivot()->localPosition().y, WeaponModelFor(WeaponKind::Pistol).hold.y, 1e-3f);
}

}  // namespace
}  // namespace gw
