/*
 * Checks how the inventory chooses, switches and puts away guns, how it throws grenades, and how
 * it reads the keys. A selection is reported to the HUD as it begins and the gun is drawn when the
 * switch delay ends, so the tests look at `hud.weaponInfos` for the first and at `DrawnSlots` for
 * the second. The first frame runs the inventory's start, which reads the store, so anything meant
 * to affect it is set before `Frames(1)`. Grenade stock is kept in the store under "grenadeCount"
 * and counts as 3 while unwritten.
 */
#include "packages/fps/WeaponInventory.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "packages/fps/Grenade.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

// Stands in for the interface, which starts the select-weapon routine on itself.
class RoutineHost : public Component {
  GW_COMPONENT(RoutineHost)
};

class WeaponInventoryTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  WeaponInventory& inventory = *rig.inventory;

  // Frames until the switch delay (0.25 s by default) is surely over.
  void FinishSwitch() { Frames(20); }

  // A gun is drawn when its object is active. Giving back a list instead of one slot lets a test
  // notice two guns out at once, or none.
  std::vector<int> DrawnSlots() const {
    std::vector<int> out;
    for (size_t i = 0; i < rig.guns.size(); ++i)
      if (rig.guns[i]->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  // Looks at root objects only, which is where a thrown grenade is placed, and not at children.
  std::vector<Grenade*> Grenades() {
    std::vector<Grenade*> out;
    for (auto& root : engine.activeScene().roots())
      if (auto* g = root->GetComponent<Grenade>()) out.push_back(g);
    return out;
  }
};

TEST_F(WeaponInventoryTest, StartsWithTheStoredWeaponOrSlot15WhenNoneIsStored) {
  Frames(1);
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{15})) << "reported as the selection begins";
  // Nothing to put away: the gun is in hand in the level's first frame.
  EXPECT_EQ(inventory.currentWeapon(), rig.guns[15]);
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{15})) << "every other slot is put away at once";
  FinishSwitch();
  EXPECT_EQ(inventory.currentWeaponIndex, 15);
  EXPECT_EQ(inventory.currentWeapon(), rig.guns[15]);
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{15}));
  EXPECT_EQ(hud.iconHides, 0);
}

TEST_F(WeaponInventoryTest, StartsWithAStoredWeapon) {
  // Has to come before the first frame; the starting slot is chosen then.
  store.SetInt("currentWeapon", 3);
  Frames(1);
  FinishSwitch();
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{3}));
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{3}));
}

TEST_F(WeaponInventoryTest, InStoryModeHidesTheIconAndWaitsForTheLevelsWeapon) {
  hooks.SetMatchHandsOutWeapon(true);
  store.SetInt("currentWeapon", 3);
  Frames(1);
  FinishSwitch();
  // Comparing the full list shows that no weapon info was sent, although the store names slot 3.
  EXPECT_EQ(hud.calls, (std::vector<std::string>{"HideWepaonIcon", "SetHealthValues"}));
  EXPECT_TRUE(DrawnSlots().empty());

  inventory.SelectWeapon(7);  // the story manager's hand-over
  FinishSwitch();
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{7}));
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{7}));
}

TEST_F(WeaponInventoryTest, SelectionReportsAtItsStartAndDrawsAfterTheSwitchTime) {
  Frames(1);
  FinishSwitch();
  // Set once the opening draw is over, so the longer delay applies only to the selection under
  // test.
  inventory.switchTime = 0.5f;
  // Drops the report of slot 15 from the level's start.
  hud.weaponInfos.clear();

  inventory.SelectWeapon(4);
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{4}));
  EXPECT_TRUE(inventory.isSwitching);
  EXPECT_EQ(inventory.currentWeapon(), nullptr) << "the old gun is put away at once";
  Frames(25);
  EXPECT_TRUE(DrawnSlots().empty()) << "0.42 s into a 0.5 s switch";
  // Together with the 25 before, 31 frames make 0.52 s, just past the delay.
  Frames(6);
  EXPECT_FALSE(inventory.isSwitching);
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{4}));
}

TEST_F(WeaponInventoryTest, ALaterSelectionOverridesOneInProgress) {
  Frames(1);
  inventory.SelectWeapon(2);
  // 5 frames are 0.08 s, so the switch to slot 2 is still waiting when the next selection comes.
  Frames(5);
  inventory.SelectWeapon(9);
  FinishSwitch();
  // The second wait gives the overridden switch ample time to wake as well; if it still acted,
  // slot 2 would show up.
  FinishSwitch();
  // Slot 2 is in the list because a report goes out at the start of a switch, even one that never
  // gets to draw its gun.
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{15, 2, 9}));
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{9}));
  EXPECT_EQ(inventory.currentWeaponIndex, 9);
}

TEST_F(WeaponInventoryTest, AnEmptyOrMissingSlotChangesNothing) {
  inventory.weapons[6].Reset();
  // Once out of its slot the gun is no longer put away by the inventory. Left active, it would
  // appear as slot 6 in every DrawnSlots check.
  rig.guns[6]->gameObject().SetActive(false);  // a gun that belongs to no slot
  Frames(1);
  FinishSwitch();
  LogCapture log;
  // Slot 6 exists but is empty, 20 is one past the last of the 20 slots, and -1 lies below the
  // first.
  for (int slot : {6, 20, -1}) {
    inventory.SelectWeapon(slot);
    FinishSwitch();
    EXPECT_EQ(DrawnSlots(), (std::vector<int>{15})) << "slot " << slot;
  }
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{15})) << "nothing to show for a missing weapon";
  EXPECT_TRUE(log.Contains("WeaponInventory: no weapon in slot 6 of 20"));
  EXPECT_TRUE(log.Contains("WeaponInventory: no weapon in slot 20 of 20"));
  EXPECT_TRUE(log.Contains("WeaponInventory: no weapon in slot -1 of 20"));
}

TEST_F(WeaponInventoryTest, TheRoutineRunsOnAnotherComponentAndSurvivesTheInventorysRemoval) {
  GameObject* ui = engine.CreateObject("UI");
  auto* host = ui->AddComponent<RoutineHost>();
  Frames(1);
  FinishSwitch();

  host->StartRoutine(inventory.SelectWeaponRoutine(5, false, false));
  // No frame has run yet: starting the routine carries it to its first wait, and the report comes
  // before that.
  EXPECT_EQ(hud.weaponInfos.back(), 5);
  FinishSwitch();
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{5}));

  host->StartRoutine(inventory.SelectWeaponRoutine(6, false, false));
  // The player is removed while the routine waits on the UI object, which lives on. The routine
  // therefore has to find out on waking that its inventory no longer exists.
  engine.Destroy(rig.player);
  FinishSwitch();  // the routine wakes with its inventory gone
  EXPECT_EQ(engine.FindPath("Player"), nullptr);
}

TEST_F(WeaponInventoryTest, AnOffhandShotReturnsToTheGunHeldBefore) {
  Frames(1);
  FinishSwitch();
  WeaponController& launcher = *rig.guns[18];

  // With both flags true the launcher fires itself once drawn and then gives way to the earlier
  // gun. With the last one false, as further down, it stays in hand until someone fires it.
  inventory.StartRoutine(inventory.SelectWeaponRoutine(18, true, true));
  FinishSwitch();
  EXPECT_EQ(launcher.shotsFired, 1) << "fired as soon as it was drawn";
  // The way back is a switch of its own with its own delay, so a second wait is needed: 40 frames
  // against twice 0.25 s.
  FinishSwitch();
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{15, 18, 15}));
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{15}));

  inventory.StartRoutine(inventory.SelectWeaponRoutine(18, true, false));
  FinishSwitch();
  // Waits as long as the automatic return took above, to show that without a shot there is no
  // return.
  FinishSwitch();
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{18})) << "held until it is used";
  launcher.Fire();
  FinishSwitch();
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{15}));
}

TEST_F(WeaponInventoryTest, SelectWeaponIsAnOperationByName) {
  Frames(1);
  std::string error;
  // Arguments travel as Json values. A refused call leaves its reason in `error`, which is printed
  // if the assertion fails.
  ASSERT_TRUE(CallOperation(inventory, "SelectWeapon", {Json(11)}, &error)) << error;
  FinishSwitch();
  EXPECT_EQ(DrawnSlots(), (std::vector<int>{11}));
}

struct GrenadeCase {
  std::optional<int> stored;  // nothing: never written
  bool throws;
  int storedAfter;
};

TEST_F(WeaponInventoryTest, AGrenadeThrowNeedsOneInStockAndStoresOneLess) {
  // Without stock the stored number stays as it was, even a negative one: -2 is not raised to 0.
  const GrenadeCase cases[] = {
      {std::nullopt, true, 2},  // the default stock of 3 (first: the store is still fresh)
      {1, true, 0},
      {0, false, 0},
      {-2, false, -2},
  };
  Frames(1);
  for (const GrenadeCase& c : cases) {
    if (c.stored) store.SetInt("grenadeCount", *c.stored);
    int updatesBefore = hud.countUpdates;
    // No frame runs between throws, so grenades of earlier cases may still be in the scene.
    // Comparing counts before and after singles out the current throw.
    size_t grenadesBefore = Grenades().size();
    inventory.ThrowGrenade();
    std::string label = c.stored ? std::to_string(*c.stored) : "never stored";
    EXPECT_EQ(store.GetInt("grenadeCount", 3), c.storedAfter) << label;
    EXPECT_EQ(hud.countUpdates - updatesBefore, c.throws ? 1 : 0) << label;
    EXPECT_EQ(Grenades().size() - grenadesBefore, c.throws ? 1u : 0u) << label;
  }
}

TEST_F(WeaponInventoryTest, TheInterfaceIsToldAfterTheStoreWasWritten) {
  Frames(1);
  // A value that no stock here can have, so it would remain if the HUD were never called.
  int seen = -1;
  // Reads the store from inside the notification. If the interface were told before the write, it
  // would see the old stock of 3 instead of 2.
  struct CountReader : test::RecordingHud {
    int* seen;
    void UpdateGrenadeAndMedkitsCount() override {
      *seen = Engine::Current()->store().GetInt("grenadeCount", 3);
    }
  } reader;
  reader.seen = &seen;
  // Takes the place of the fixture's recording HUD.
  FpsHooks::Instance().hud = [&reader]() -> PlayerHud* { return &reader; };
  inventory.ThrowGrenade();
  EXPECT_EQ(seen, 2);
}

TEST_F(WeaponInventoryTest, KeysFireReloadAndThrow) {
  Frames(1);
  FinishSwitch();
  WeaponController& gun = *rig.guns[15];
  Input& input = engine.input();

  input.SetKey("Mouse0", true);
  // The key has to be down while a frame runs, since the inventory looks at the input once per
  // frame.
  Frames(1);
  input.SetKey("Mouse0", false);
  EXPECT_EQ(gun.shotsFired, 1);

  // Relies on the shot above: with a full magazine R would start no reload.
  input.SetKey("R", true);
  Frames(1);
  input.SetKey("R", false);
  EXPECT_TRUE(gun.isReloading);

  input.SetKey("G", true);
  Frames(1);
  input.SetKey("G", false);
  EXPECT_EQ(store.GetInt("grenadeCount", 3), 2);
}

TEST_F(WeaponInventoryTest, AClickPressedAndReleasedWithinOneFrameFires) {
  Frames(1);
  FinishSwitch();
  WeaponController& gun = *rig.guns[15];
  gun.fireRate = 0;  // no wait between shots: every click that is seen fires
  for (int click = 0; click < 3; ++click) {
    engine.input().SetKey("Mouse0", true);
    // The key is already up when the frame runs, so looking at its current state would miss the
    // click. The press itself has to be remembered until the frame reads it.
    engine.input().SetKey("Mouse0", false);
    Frames(1);
  }
  EXPECT_EQ(gun.shotsFired, 3);
}

// The click on the button that starts, restarts or resumes the level reaches the first frame of
// play as a trigger press; it must not cost a round.
TEST_F(WeaponInventoryTest, TheClickThatStartedOrResumedPlayIsNoShot) {
  Input& input = engine.input();
  input.SetKey("Mouse0", true);  // the level button's click, released before the level's frame
  input.SetKey("Mouse0", false);
  Frames(1);
  FinishSwitch();
  WeaponController& gun = *rig.guns[15];
  // With no limit between shots, a stray shot after the pause cannot be hidden by the rate of
  // fire.
  gun.fireRate = 0;
  EXPECT_EQ(gun.shotsFired, 0);

  engine.clock().SetTimeScale(0);  // paused; the resume button is pressed and held
  Frames(1);
  input.SetKey("Mouse0", true);
  engine.clock().SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(gun.shotsFired, 0) << "a press held from the pause waits for its release";
  input.SetKey("Mouse0", false);
  // The release needs a frame of its own to be noticed; only then does the next press count as
  // new.
  Frames(1);
  input.SetKey("Mouse0", true);
  Frames(1);
  input.SetKey("Mouse0", false);
  EXPECT_EQ(gun.shotsFired, 1) << "the next press fires";
}

TEST_F(WeaponInventoryTest, ADeadPlayerNeitherShootsNorThrows) {
  Frames(1);
  FinishSwitch();
  // Far more than the player's health, so this one hit kills.
  rig.controller->TakeDamage(1000);
  engine.input().SetKey("Mouse0", true);
  Frames(3);
  inventory.ThrowGrenade();
  EXPECT_EQ(rig.guns[15]->shotsFired, 0);
  // The key was never written, so the throw was turned down before it touched the stock.
  EXPECT_FALSE(store.HasKey("grenadeCount"));
}

}  // namespace
}  // namespace gw
