#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/StaticGeometry.h"
#include "packages/ai/HuntedPlayer.h"

namespace gw {

class Image;
class WeaponController;
class WeaponInventory;

// The player: hit points, walking through the level, and the two readouts the in-match
// interface shows (health, ammunition of the weapon in hand). Death, at 0 hit points, ends the
// match through the interface's GameOver, once.
//
// Walking reads the axes "Horizontal" / "Vertical" and the keys W, A, S, D, relative to the
// object's heading (the look controller turns it). The level's solid geometry stops the player's
// capsule (its CapsuleCollider): it slides along walls, climbs ledges up to `stepHeight` and
// falls off higher ones.
class PlayerController : public Component, public HuntedPlayer {
  GW_COMPONENT(PlayerController)

 public:
  float health = 100;
  float maxHealth = 100;
  float walkSpeed = 5;
  float stepHeight = 0.45f;
  // The crosshair widget; the game tints it by what is under it.
  Ref<Image> crosshair;
  // Empty: the first WeaponInventory on this object or below it.
  Ref<WeaponInventory> weaponInventory;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Readouts after every update of the frame, so that damage dealt by anyone this frame is shown
  // in this frame.
  void LateUpdate() override;

  // Raises the hit points by `amount`, up to `maxHealth`; a player below 1 hit point (dying or
  // dead) is not healed, and hit points already above the maximum are not lowered.
  void Heal(float amount);
  void TakeDamage(float amount) override;
  void TakeDamageFrom(float amount, Vector3 attackerPosition) override;

  // The hits taken so far that cost hit points, and where the last one came from (nothing for
  // a hit without a source), for the interface's damage display.
  int hitsTaken() const { return hitsTaken_; }
  std::optional<Vector3> lastHitFrom() const { return lastHitFrom_; }

  bool isDead() const { return dead_; }
  // What the AI characters hunt.
  GameObject& Body() override { return gameObject(); }
  bool IsDown() const override { return dead_; }
  WeaponInventory* inventory() const;
  // The weapon in hand, or null (none selected yet, or between two weapons).
  WeaponController* currentWeapon() const;

 private:
  void Die();
  void ShowHealth();
  void ShowAmmo();

  bool dead_ = false;
  int hitsTaken_ = 0;
  std::optional<Vector3> lastHitFrom_;
  CharacterMotion motion_;
  std::optional<float> shownHealth_;
  std::optional<std::pair<int, int>> shownAmmo_;
};

}  // namespace gw
