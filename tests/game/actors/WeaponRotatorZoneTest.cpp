/*
 * Checks how a drag zone publishes itself as the shared instance and turns its current weapon
 * model while dragged. The tests call the drag handlers directly and feed the pointer axis through
 * the engine's input, then judge the turn by the model's forward vector.
 */
#include "game/actors/WeaponRotatorZone.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

class WeaponRotatorZoneTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  void SetUp() override {
    Open(
        [this](test::SceneBuild& b) {
          zone = b.With<WeaponRotatorZone>("Zone");
          later = b.With<WeaponRotatorZone>("LaterZone");
          model = b.Object("Model");
          zone->currentWeapon = model;
        },
        "MainMenu");
  }
  // One drag movement with the pointer axis at `x` during a frame of the headless length.
  void DragMove(float x) {
    // The frame runs before the axis is set, so nothing comes between setting the value and the
    // handler that reads it.
    Frames(1);
    engine.input().SetAxis("Mouse X", x);
    zone->OnDrag(PointerEventData{});
  }

  WeaponRotatorZone* zone = nullptr;
  WeaponRotatorZone* later = nullptr;
  GameObject* model = nullptr;
};

TEST_F(WeaponRotatorZoneTest, TheFirstZoneIsPublishedUntilItIsDestroyed) {
  EXPECT_EQ(WeaponRotatorZone::instance.Get(), zone);
  // Opening another scene destroys the published zone, which lets the new one take its place.
  Open([](test::SceneBuild& b) { b.With<WeaponRotatorZone>("NextMenuZone"); }, "Shop2");
  EXPECT_EQ(WeaponRotatorZone::instance.Get()->name(), "NextMenuZone");
}

TEST_F(WeaponRotatorZoneTest, DraggingRightTurnsTheModelAnticlockwiseSeenFromAbove) {
  zone->OnBeginDrag(PointerEventData{});
  EXPECT_TRUE(zone->isDraging);
  for (int i = 0; i < 60; ++i) DragMove(0.9f);  // 1 s at 0.9 units: 90 degrees
  Vector3 forward = model->transform().forward();
  EXPECT_NEAR(forward.x, -1, 1e-3) << "forward turned to the left";
  EXPECT_NEAR(forward.z, 0, 1e-3);
  zone->OnEndDrag(PointerEventData{});
  EXPECT_FALSE(zone->isDraging);
}

TEST_F(WeaponRotatorZoneTest, TheTurnIsAboutTheWorldsVerticalAxis) {
  // The roll leaves forward at +z but lays the model's up axis flat. A turn about that axis would
  // tip forward up or down instead of to +x.
  model->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));  // lying on its side
  for (int i = 0; i < 60; ++i) DragMove(-0.9f);
  Vector3 forward = model->transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-3);
  EXPECT_NEAR(forward.y, 0, 1e-3) << "not about its own (now horizontal) up axis";
}

}  // namespace
}  // namespace gw
