/*
 * Checks the tables that give each inventory slot a weapon kind and each kind a blueprint of
 * parts, muzzle, flash and recoil. They are plain functions, so no engine or player is set up.
 */
#include "packages/fps/WeaponKind.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(WeaponKindTest, TheShopsSlotsGetTheirOwnModelsAndEverySlotGetsOne) {
  struct Case {
    int slot;
    WeaponKind kind;
  };
  const Case shop[] = {
      {15, WeaponKind::Pistol},  {1, WeaponKind::Revolver}, {2, WeaponKind::HeavyPistol},
      {4, WeaponKind::Rifle},    {5, WeaponKind::Carbine},  {6, WeaponKind::Smg},
      {10, WeaponKind::Shotgun}, {12, WeaponKind::Sniper},  {19, WeaponKind::MachineGun}};
  for (const Case& c : shop) EXPECT_EQ(DefaultKindForSlot(c.slot), c.kind) << "slot " << c.slot;
  // Slot 13 is not in the list above; it is 1 away from slot 12 and 6 from slot 19, so it takes
  // the sniper of slot 12.
  EXPECT_EQ(DefaultKindForSlot(13), WeaponKind::Sniper) << "the nearest shop slot";
  // Slots outside the inventory still resolve to a concrete kind, so callers need not handle Auto
  // in the result.
  EXPECT_NE(DefaultKindForSlot(-5), WeaponKind::Auto);
  EXPECT_NE(DefaultKindForSlot(1000), WeaponKind::Auto);
}

TEST(WeaponKindTest, EveryModelHasPartsBehindItsMuzzleAndAVisibleFlash) {
  for (WeaponKind kind : ModelledWeaponKinds()) {
    WeaponBlueprint blueprint = WeaponModelFor(kind);
    SCOPED_TRACE(WeaponKindName(kind));
    ASSERT_GE(blueprint.parts.size(), 5u);
    for (const WeaponPart& part : blueprint.parts) {
      // The product is zero as soon as one side is, which catches flat parts.
      EXPECT_GT(part.size.x * part.size.y * part.size.z, 0);
      EXPECT_LE(part.center.z, blueprint.muzzle.z) << "nothing sticks out past the muzzle";
    }
    EXPECT_GT(blueprint.muzzle.z, 0.1f);
    EXPECT_GT(blueprint.flashSize, 0);
    EXPECT_GT(blueprint.recoilKick, 0);
  }
  // Compares kinds with each other instead of with fixed numbers, so the figures can be tuned
  // freely while the sniper stays longer than the pistol.
  EXPECT_GT(WeaponModelFor(WeaponKind::Sniper).muzzle.z,
            WeaponModelFor(WeaponKind::Pistol).muzzle.z);
  EXPECT_GT(WeaponModelFor(WeaponKind::Shotgun).recoilPitch,
            WeaponModelFor(WeaponKind::MachineGun).recoilPitch);
}

}  // namespace
}  // namespace gw
