#pragma once

#include <cstdint>

#include "engine/core/Routine.h"

namespace gw {

class GameObject;
class MainMenuManager;
struct WeaponInfo;

// The weapon shop of the main menu: the process-wide weapon table, the categories and their weapon
// buttons, showing and hiding the weapon models, choosing, buying and unlocking the weapon shown,
// and the light modes of the shop. It shows the widgets and reads the designer values of the menu
// it belongs to, which binds it in its scene.
class WeaponShop {
 public:
  explicit WeaponShop(MainMenuManager& menu) : menu_(menu) {}
  WeaponShop(const WeaponShop&) = delete;
  WeaponShop& operator=(const WeaponShop&) = delete;

  // Fills the weapon table once per process from the first menu's categories.
  void GiveWeaponInfos();
  void SetCategory(int32_t index);
  void ProcessWeapons(int32_t weaponIndex);
  void ShowWeapon();
  void ShowWeapon(float waitTime);
  void HideWeapon();
  void HideWeapon(float waitTime);
  void SelectWeaponButtonClick();
  void BuyWeaponButtonClick();
  void WatchAdToUnlcokWeaponButton();
  void SetOKRewardedWeapons();
  void ShopBackButton();
  void BackWeaponPanel();
  void WeaponModeLight();
  void SetNormalLight();

 private:
  void SetCategoryImages();
  void MarkShownWeapon();
  void WeaponButtonClick(GameObject* btn);
  Routine WaitThenShowWeapon(float waitTime);
  Routine WaitThenHideWeapon(float waitTime);
  // The weapon shown in the shop, or null when the indexes name none.
  WeaponInfo* ShownWeapon();
  // After an unlock: the same weapon's buttons rebuilt, the unlocked layout 0.3 s later.
  void ShowUnlockedWeapon();
  Routine ShowNotEnoughCoins();

  MainMenuManager& menu_;
  RoutineHandle notEnoughCoins_;
};

}  // namespace gw
