/*
 * Moves the player through the level's solid geometry, keeps the hit points and feeds the
 * interface. Update walks, while LateUpdate catches deaths caused by directly set health and then
 * refreshes the readouts. Damage runs through TakeDamage to Die, whose `dead_` flag then stops
 * walking and further damage. The last shown values are remembered, so the interface is called
 * only on a change.
 */
#include "packages/fps/PlayerController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterBodyOf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "packages/fps/FpsHooks.h"
#include "packages/fps/WeaponController.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {
namespace {

PlayerHud* Hud() {
  auto& hooks = FpsHooks::Instance();
  return hooks.hud ? hooks.hud() : nullptr;
}

// One movement axis from its named axis and its two keys, limited to -1..1.
float AxisWithKeys(const Input& input, const char* axis, const char* negative,
                   const char* positive) {
  float value = input.GetAxis(axis);
  if (input.GetKey(positive)) value += 1;
  if (input.GetKey(negative)) value -= 1;
  // An axis and a key pushing the same way do not add up: 1 + 1 is cut to 1. Both keys together
  // cancel out.
  return std::clamp(value, -1.0f, 1.0f);
}

// Normalizing after dropping the height keeps a tilted object walking at full speed.
Vector3 Flat(Vector3 v) {
  return Vector3{v.x, 0, v.z}.Normalized();
}

}  // namespace

void PlayerController::Describe(Describer& d) {
  d.Field("health", health);
  d.Field("maxHealth", maxHealth);
  d.Field("walkSpeed", walkSpeed);
  d.Field("stepHeight", stepHeight);
  d.Field("crosshair", crosshair);
  d.Field("weaponInventory", weaponInventory);
  d.Operation("Heal", &PlayerController::Heal);
  d.Operation("TakeDamage", &PlayerController::TakeDamage);
}

void PlayerController::OnEnable() {
  Enlist(*this);
}

void PlayerController::OnDisable() {
  Withdraw(*this);
}

WeaponInventory* PlayerController::inventory() const {
  if (WeaponInventory* set = weaponInventory.Get()) return set;
  return GetComponentInChildren<WeaponInventory>(true);
}

WeaponController* PlayerController::currentWeapon() const {
  WeaponInventory* inv = inventory();
  return inv ? inv->currentWeapon() : nullptr;
}

void PlayerController::Update() {
  if (dead_ || world().clock().timeScale() <= 0) return;
  const Input& input = world().service<Input>();
  float sideways = AxisWithKeys(input, "Horizontal", "A", "D");
  float ahead = AxisWithKeys(input, "Vertical", "S", "W");
  Vector3 move = Flat(transform().right()) * sideways + Flat(transform().forward()) * ahead;
  // Forward and sideways together have length 1.41, which would make diagonals faster. Shorter
  // input is kept, so a half-pushed axis walks at half speed.
  if (move.SqrLength() > 1) move = move.Normalized();
  const StaticGeometry& level = world().service<PhysicsWorld>().staticGeometry();
  float dt = world().clock().deltaTime();
  // This runs without input too, with a zero step, and `motion_` carries the movement state from
  // frame to frame.
  transform().SetPosition(level.MoveCharacter(transform().position(),
                                              move * (std::max(0.0f, walkSpeed) * dt), dt,
                                              CharacterBodyOf(gameObject(), stepHeight), motion_));
}

void PlayerController::LateUpdate() {
  // Hit points may also be set from outside (designer data, the console).
  if (!dead_ && health <= 0) Die();
  ShowHealth();
  ShowAmmo();
}

void PlayerController::Heal(float amount) {
  if (health < 1 || !(amount > 0)) return;
  // The inner minimum caps the gain and the outer maximum protects surplus: at 120 of 100, healing
  // 10 gives max(120, 100), so 120 stays.
  health = std::max(health, std::min(maxHealth, health + amount));
}

void PlayerController::TakeDamage(float amount) {
  if (dead_ || !(amount > 0)) return;
  ++hitsTaken_;
  // A hit without a known source must not keep the position of an earlier one.
  lastHitFrom_.reset();
  health -= amount;
  if (health <= 0) Die();
}

void PlayerController::TakeDamageFrom(float amount, Vector3 attackerPosition) {
  if (dead_ || !(amount > 0)) return;
  TakeDamage(amount);
  // Set after TakeDamage, which clears it.
  lastHitFrom_ = attackerPosition;
}

void PlayerController::Die() {
  health = 0;
  // Set before the interface is told, so code it calls already sees a dead player. Callers test
  // the flag first, so GameOver is not repeated.
  dead_ = true;
  if (PlayerHud* hud = Hud()) hud->GameOver();
}

void PlayerController::ShowHealth() {
  if (shownHealth_ && *shownHealth_ == health) return;
  // Remembered only once shown, so that an interface that appears later still gets the value.
  PlayerHud* hud = Hud();
  if (!hud) return;
  shownHealth_ = health;
  hud->SetHealthValues(health);
}

void PlayerController::ShowAmmo() {
  WeaponController* weapon = currentWeapon();
  // Between two weapons the last ammunition readout simply stays.
  if (!weapon) return;
  std::pair<int, int> ammo{weapon->currentRounds(), weapon->reserveRounds};
  if (shownAmmo_ && *shownAmmo_ == ammo) return;
  PlayerHud* hud = Hud();
  if (!hud) return;
  shownAmmo_ = ammo;
  hud->SetWeaponAmmoText(ammo.first);
}

}  // namespace gw
