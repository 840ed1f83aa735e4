#pragma once

namespace gw {

class GameObject;
class UIManager;

// The weapon change panel of the in-match interface: one button per weapon of the weapon table
// stored as unlocked, in table order, each named by its weapon's gameplay index; choosing one
// switches the weapon in hand for this level. Time stands still while the panel is open. Matches
// that hand out the weapons themselves (story levels, gun game) refuse it. It uses the widgets
// and the designer values of the interface it belongs to.
class WeaponChangePanel {
 public:
  explicit WeaponChangePanel(UIManager& ui) : ui_(ui) {}
  WeaponChangePanel(const WeaponChangePanel&) = delete;
  WeaponChangePanel& operator=(const WeaponChangePanel&) = delete;

  void ProcessWeapons();
  void ChangeWeaponButtonClick();
  void CloseChangeWeaponButtonClick();
  void UnlockWeaponButtonClick(GameObject* btn);

 private:
  UIManager& ui_;
};

}  // namespace gw
