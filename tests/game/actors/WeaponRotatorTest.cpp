/*
 * Checks that rotators turn at their own speeds only in a scene with a drag zone, and that a drag
 * on that zone holds them all until it ends. OpenShop builds two rotators with or without the
 * zone, and the tests compare their yaw before and after a second of game time.
 */
#include "game/actors/WeaponRotator.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/actors/WeaponRotatorZone.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

class WeaponRotatorTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  void OpenShop(bool withZone) {
    Open(
        [=, this](test::SceneBuild& b) {
          if (withZone) zone = b.With<WeaponRotatorZone>("Zone");
          for (int i = 0; i < 2; ++i) {
            rotators[i] = b.With<WeaponRotator>("Model " + std::to_string(i));
            rotators[i]->dir = {0, 1, 0};
          }
          // The first rotator keeps its default speed, so the two must differ.
          rotators[1]->speed = 30;
        },
        withZone ? "MainMenu" : "Bare");
  }
  // Maps the angle to -180..180, so 350 reads as -10 and a small turn across zero does not look
  // like a jump of 360.
  float Yaw(int i) const {
    float y = rotators[i]->transform().localRotation().EulerAngles().y;
    return y > 180 ? y - 360 : y;
  }

  WeaponRotatorZone* zone = nullptr;
  WeaponRotator* rotators[2] = {};
};

TEST_F(WeaponRotatorTest, RotatorsTurnByThemselvesAndAllPauseWhileADragLasts) {
  OpenShop(true);
  float start[2] = {Yaw(0), Yaw(1)};
  Seconds(1);
  EXPECT_NEAR(Yaw(0) - start[0], 10, 0.5f) << "the default 10 degrees a second";
  EXPECT_NEAR(Yaw(1) - start[1], 30, 1.0f);
  zone->OnBeginDrag(PointerEventData{});
  float held[2] = {Yaw(0), Yaw(1)};
  Seconds(1);
  EXPECT_EQ(Yaw(0), held[0]);
  EXPECT_EQ(Yaw(1), held[1]);
  zone->OnEndDrag(PointerEventData{});
  Seconds(1);
  EXPECT_NEAR(Yaw(0) - held[0], 10, 0.5f) << "resumed";
}

TEST_F(WeaponRotatorTest, WithoutADragZoneNothingTurns) {
  OpenShop(false);
  Quaternion start = rotators[0]->transform().localRotation();
  Seconds(1);
  EXPECT_EQ(rotators[0]->transform().localRotation(), start);
}

}  // namespace
}  // namespace gw
