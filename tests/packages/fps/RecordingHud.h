/*
 * Gives tests a HUD that notes what it is told and a guard that installs it in the global
 * FpsHooks. Each override appends its own name to `calls`, so order across methods can be checked,
 * and keeps the argument or a tally beside it. The hook keeps a bare pointer, so the HUD has to
 * stay alive for as long as the hooks may be called.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "packages/fps/FpsHooks.h"

namespace gw::test {

// The interface side of the player package's hooks, recording every call in order.
class RecordingHud : public PlayerHud {
 public:
  std::vector<std::string> calls;
  std::vector<float> healthValues;
  std::vector<int> ammoValues;
  std::vector<int> weaponInfos;
  int gameOvers = 0;
  int iconHides = 0;
  int countUpdates = 0;

  void GameOver() override {
    ++gameOvers;
    calls.push_back("GameOver");
  }
  void SetHealthValues(float health) override {
    healthValues.push_back(health);
    calls.push_back("SetHealthValues");
  }
  void SetWeaponAmmoText(int ammo) override {
    ammoValues.push_back(ammo);
    calls.push_back("SetWeaponAmmoText");
  }
  void HideWepaonIcon() override {
    ++iconHides;
    calls.push_back("HideWepaonIcon");
  }
  void SetWeaponInfo(int currentWeapon) override {
    weaponInfos.push_back(currentWeapon);
    calls.push_back("SetWeaponInfo");
  }
  void UpdateGrenadeAndMedkitsCount() override {
    ++countUpdates;
    calls.push_back("UpdateGrenadeAndMedkitsCount");
  }
};

// Installs the hooks for one test and clears them afterwards, so no test sees another's.
class ScopedFpsHooks {
 public:
  explicit ScopedFpsHooks(PlayerHud* hud) {
    FpsHooks::Instance().hud = [hud] { return hud; };
  }
  // Assigning a fresh FpsHooks also drops hooks that a test set directly, and does not bring back
  // any that were there before.
  ~ScopedFpsHooks() { FpsHooks::Instance() = FpsHooks{}; }
  ScopedFpsHooks(const ScopedFpsHooks&) = delete;
  ScopedFpsHooks& operator=(const ScopedFpsHooks&) = delete;

  void SetInitialRotation(std::optional<Quaternion> rotation) {
    // The answer is captured by value and is the same for whichever Transform is passed in.
    FpsHooks::Instance().initialRotation = [rotation](const Transform&) { return rotation; };
  }
  void SetMatchHandsOutWeapon(bool running) {
    FpsHooks::Instance().matchHandsOutWeapon = [running] { return running; };
  }
};

}  // namespace gw::test
