/*
 * Checks which clip is heard for the player's shots, reloads, wounds, steps and pickups. Shots and
 * reloads go through the rig's real guns, and PlayerSounds picks them up in the next frame, so a
 * frame runs between each action and its check.
 */
#include "packages/sounds/PlayerSounds.h"

#include <gtest/gtest.h>

#include "packages/fps/WeaponController.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"
#include "tests/packages/sounds/SoundsFixture.h"

namespace gw {
namespace {

class PlayerSoundsTest : public ::testing::Test, public test::SoundsFixture {
 protected:
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  PlayerSounds* sounds = rig.player->AddComponent<PlayerSounds>();

  // After the first frame: the inventory's start draws the stored weapon.
  void Draw(int slot) {
    Frames(1);
    rig.inventory->SelectWeapon(slot);
    Frames(30);
  }
};

TEST_F(PlayerSoundsTest, EachWeaponKindOfTheShopFiresItsOwnShot) {
  struct Case {
    int slot;
    const char* clip;
  };
  for (Case c : {Case{15, "shot-pistol"}, Case{5, "shot-rifle"}, Case{10, "shot-shotgun"},
                 Case{12, "shot-sniper"}, Case{19, "shot-machinegun"}}) {
    SCOPED_TRACE(c.slot);
    Draw(c.slot);
    // Makes sure that the clip heard afterwards comes from this shot and not from an earlier slot.
    EXPECT_FALSE(IsPlaying(c.clip));
    rig.guns[static_cast<size_t>(c.slot)]->Fire();
    Frames(1);
    EXPECT_TRUE(IsPlaying(c.clip));
    Frames(90);
  }
}

TEST_F(PlayerSoundsTest, ASceneMayNameASlotsShotAndOtherSlotsGoByTheGunsFigures) {
  // The list is indexed by slot, so its second entry belongs to slot 1.
  sounds->shotClips = {"", "shot-sniper"};
  Draw(1);
  rig.guns[1]->Fire();
  Frames(1);
  EXPECT_TRUE(IsPlaying("shot-sniper"));
  WeaponController quick;
  // For these slots the gun's rate of fire decides: 14 a second sounds like a machine gun, 2 like
  // a pistol. With no gun to look at, the answer is the rifle.
  quick.fireRate = 14;
  EXPECT_EQ(PlayerSounds::ShotClipForSlot(7, &quick), "shot-machinegun");
  quick.fireRate = 2;
  EXPECT_EQ(PlayerSounds::ShotClipForSlot(3, &quick), "shot-pistol");
  EXPECT_EQ(PlayerSounds::ShotClipForSlot(0, nullptr), "shot-rifle");
}

TEST_F(PlayerSoundsTest, ReloadHurtStepsAndPickupsAreHeard) {
  Draw(5);
  // Makes room in the magazine, without which Reload would do nothing.
  rig.guns[5]->Fire();
  Frames(1);
  rig.guns[5]->Reload();
  Frames(1);
  EXPECT_TRUE(IsPlaying("weapon-reload"));

  rig.controller->TakeDamage(10);
  Frames(1);
  EXPECT_TRUE(IsPlaying("player-grunt"));

  rig.player->transform().SetLocalPosition(rig.player->transform().localPosition() +
                                           Vector3(sounds->stepLength + 0.01f, 0, 0));
  Frames(1);
  EXPECT_TRUE(IsPlaying("footstep"));

  // The flag picks the coin or the item clip. Both start in the same frame, and neither may cut
  // off the other.
  sounds->PlayPickup(true);
  sounds->PlayPickup(false);
  Frames(1);
  EXPECT_TRUE(IsPlaying("pickup-coin"));
  EXPECT_TRUE(IsPlaying("pickup-item"));
}

}  // namespace
}  // namespace gw
