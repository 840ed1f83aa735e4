/*
 * Checks that registration is enough to build a playable level from JSON. The fixture fills the
 * component registry with the engine's types, the packages' types and its own probe; the loader
 * then turns the level text into objects, and frames run with the trigger held. The outcome is
 * read back from the recording HUD, the zombie's agent and the probe, which the level binds to the
 * agent's onDeath. Registration must come before the scene loads, since the text names components
 * by type only.
 */
#include "packages/RegisterPackageComponents.h"

#include <gtest/gtest.h>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "packages/ai/AiAgent.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponInventory.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

// The death accounting a level binds to each character, reduced to a count.
class PackageSceneDeathProbe : public Component {
  GW_COMPONENT(PackageSceneDeathProbe)

 public:
  // Counts instead of setting a flag, so a death reported twice would show as 2.
  int deaths = 0;
  // Publishes Dead under the name that the level's onDeath entry gives as its operation; the two
  // texts have to match for the binding to work.
  void Describe(Describer& d) override { d.Operation("Dead", &PackageSceneDeathProbe::Dead); }
  void Dead() { ++deaths; }
};

// A level as a designer writes it: the player with its camera and three guns, and one zombie
// walking at the player, its death bound to the accounting on the same object.
constexpr const char* kLevel = R"json({"objects": [
  {"name": "Player", "tag": "Player", "layer": 8,
   "components": [
     {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "height": 2}},
     {"type": "PlayerController", "fields": {"health": 80, "maxHealth": 100, "walkSpeed": 4,
                                             "weaponInventory": "Player"}},
     {"type": "LookController", "fields": {"viewCamera": "Player/Camera", "maxPitch": 70}},
     {"type": "WeaponInventory", "fields": {
        "weapons": ["Player/Camera/Pistol", null, "Player/Camera/Rifle"],
        "aimTransform": "Player/Camera", "switchTime": 0.1}}],
   "children": [
     {"name": "Camera", "transform": {"position": [0, 1.6, 0]},
      "children": [
        {"name": "Pistol", "components": [{"type": "WeaponController", "fields": {
           "damage": 40, "fireRate": 2, "magazineSize": 8, "reserveRounds": 16,
           "hitLayerMask": 1025, "range": 60}}]},
        {"name": "Rifle", "components": [{"type": "WeaponController"}]}]}]},
  {"name": "Zombie", "layer": 10, "transform": {"position": [0, 0, 20]},
   "components": [
     {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [1, 2, 1]}},
     {"type": "AiAgent", "fields": {"health": 80, "moveSpeed": 2, "attackRange": 1.5,
        "attackDamage": 5, "onDeath": [
          {"object": "Zombie", "component": "PackageSceneDeathProbe", "operation": "Dead"}]}},
     {"type": "PackageSceneDeathProbe"},
     {"type": "MinimapMarker", "fields": {"color": [1, 0, 0, 1], "icon": "zombieDot"}}]}
]})json";

class RegisterPackageComponentsTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  // Holds a pointer to hud and is declared after it: members are destroyed in reverse order, so
  // the hooks go first.
  test::ScopedFpsHooks hooks{&hud};

  void SetUp() override {
    RegisterEngineComponents();
    RegisterPackageComponents();
    ComponentRegistry::Instance().Register<PackageSceneDeathProbe>();
  }
};

TEST_F(RegisterPackageComponentsTest, EveryPackageComponentIsKnownByName) {
  for (const char* name : {"PlayerController", "WeaponInventory", "WeaponController",
                           "LookController", "Grenade", "AiAgent", "MinimapMarker"})
    EXPECT_TRUE(ComponentRegistry::Instance().Has(name)) << name;
}

TEST_F(RegisterPackageComponentsTest, ALevelFromItsFileIsPlayedToTheZombiesDeath) {
  Json doc = Json::parse(kLevel);
  // doc is captured by value, so the scene builder keeps its own JSON for whenever the engine
  // calls it.
  engine.RegisterScene("Level", [this, doc](Scene& scene) {
    return LoadSceneJson(doc, "Level.json", scene, engine.templates());
  });
  store.SetInt("currentWeapon", 0);
  ASSERT_TRUE(engine.LoadScene("Level"));
  Frames(1);
  GameObject* player = engine.FindPath("Player");
  GameObject* zombie = engine.FindPath("Zombie");
  ASSERT_NE(player, nullptr) << "the scene failed to load";
  ASSERT_NE(zombie, nullptr);
  auto* inventory = player->GetComponent<WeaponInventory>();
  // The null entry keeps its place in the list, which gives three slots and not two.
  EXPECT_EQ(inventory->slotCount(), 3);
  EXPECT_EQ(inventory->weaponAt(1), nullptr) << "an empty slot";

  Frames(10);  // the pistol in slot 0 is drawn
  EXPECT_EQ(hud.weaponInfos, (std::vector<int>{0}));
  EXPECT_EQ(hud.ammoValues, (std::vector<int>{8}));
  // The player starts from the level's health of 80, not from its maxHealth of 100.
  EXPECT_EQ(hud.healthValues, (std::vector<float>{80}));

  // The player holds the trigger; the pistol's 2 shots a second at 40 need two hits.
  engine.input().SetKey("Mouse0", true);
  // The zombie's layer 10 is in the pistol's mask, 1025 being 1024 + 1, or bits 10 and 0, and its
  // distance of 20 is within the range of 60.
  Frames(40);
  auto* agent = zombie->GetComponent<AiAgent>();
  EXPECT_TRUE(agent->isDead);
  EXPECT_EQ(zombie->GetComponent<PackageSceneDeathProbe>()->deaths, 1);
  EXPECT_EQ(hud.ammoValues, (std::vector<int>{8, 7, 6}));
  // Walking from 20 units away at speed 2, the zombie would need about 9 seconds to come within
  // its attack range of 1.5.
  EXPECT_FLOAT_EQ(player->GetComponent<PlayerController>()->health, 80) << "never in reach";
}

}  // namespace
}  // namespace gw
