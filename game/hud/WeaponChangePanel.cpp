#include "game/hud/WeaponChangePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/Widgets.h"
#include "game/hud/UIManager.h"
#include "game/match/RunningMatch.h"
#include "game/menus/IndexedButtons.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {

void WeaponChangePanel::ProcessWeapons() {
  // A table of one row offers no choice: the panel stays empty and is left as the scene has it.
  if (!CommonInfo::weapons || CommonInfo::weapons->size() < 2) return;
  for (const WeaponInfo& weapon : *CommonInfo::weapons) {
    // Only exactly 1 means unlocked; any other stored value gets no button.
    if (SavedKeys::ReadUnlockFlag(ui_.world(), weapon.weaponName) != 1) continue;
    GameObject* copy = IndexedButtons::Copy(ui_.world(), ui_.unlockWeaponButton,
                                            ui_.unlockWeaponParent, weapon.gameplayIndex);
    if (!copy) continue;
    ui_.weaponButtons.emplace_back(copy);
    IndexedButtons::SetChildText(*copy, "Text", weapon.weaponName);
    if (GameObject* icon = IndexedButtons::Child(*copy, "icon"))
      if (Image* image = icon->GetComponent<Image>()) image->SetSprite(weapon.weaponImage);
    IndexedButtons::OnPress(*copy, [this](GameObject* btn) { UnlockWeaponButtonClick(btn); });
  }
  CloseChangeWeaponButtonClick();
}

void WeaponChangePanel::ChangeWeaponButtonClick() {
  // Story levels and gun game hand the player their weapons themselves.
  if (RunningMatch* match = RunningMatch::Current(); match && !match->AllowsWeaponChange()) return;
  Widgets::SetActive(ui_.weaponPanel, true);
  ui_.world().clock().SetTimeScale(0);
}

void WeaponChangePanel::CloseChangeWeaponButtonClick() {
  Widgets::SetActive(ui_.weaponPanel, false);
  ui_.world().clock().SetTimeScale(1);
}

// The weapon is switched for this level only: the stored "currentWeapon" stays, so the next
// level starts with the weapon chosen in the shop again.
void WeaponChangePanel::UnlockWeaponButtonClick(GameObject* btn) {
  CloseChangeWeaponButtonClick();
  if (!btn) return;
  std::optional<int32_t> gameplayIndex = IndexedButtons::IndexOf(*btn);
  WeaponInventory* inventory = ui_.weaponInventory.Get();
  if (!gameplayIndex || !inventory) return;
  ui_.StartRoutine(inventory->SelectWeaponRoutine(*gameplayIndex, false, false));
}

}  // namespace gw
