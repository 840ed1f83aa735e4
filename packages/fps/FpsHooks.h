#pragma once

#include <functional>
#include <optional>

#include "engine/core/Quaternion.h"

namespace gw {

class Transform;

// What the player package reports to the game's in-match interface. The game provides it (its
// interface component implements it); the package never names a game type.
class PlayerHud {
 public:
  virtual ~PlayerHud() = default;
  virtual void GameOver() = 0;
  virtual void SetHealthValues(float health) = 0;
  virtual void SetWeaponAmmoText(int ammo) = 0;
  virtual void HideWepaonIcon() = 0;
  virtual void SetWeaponInfo(int currentWeapon) = 0;
  virtual void UpdateGrenadeAndMedkitsCount() = 0;
};

// The fixed points where the player package calls into the game. The game installs them once at
// start-up; each may be empty, and each call is skipped when it is or when it returns nothing.
struct FpsHooks {
  // The interface of the loaded level, or null when there is none.
  std::function<PlayerHud*()> hud;
  // The initial view of the player standing at `player` from the running match, or nothing
  // when no match is running.
  std::function<std::optional<Quaternion>(const Transform& player)> initialRotation;
  // The running match hands the player the level's weapon itself (story levels).
  std::function<bool()> matchHandsOutWeapon;

  static FpsHooks& Instance();
};

}  // namespace gw
