// Choosing, buying and unlocking the weapon shown in the shop.

#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/menus/MainMenuManager.h"

namespace gw {

void MainMenuManager::SelectWeaponButtonClick() {
  if (WeaponInfo* weapon = ShownWeapon())
    SavedKeys::Write(SavedKeys::CurrentWeapon, weapon->gameplayIndex);
}

// The buy button shows only for a locked weapon, so the flag is not checked again here.
void MainMenuManager::BuyWeaponButtonClick() {
  WeaponInfo* weapon = ShownWeapon();
  if (!weapon) return;
  if (SavedKeys::Read(SavedKeys::Coins) < weapon->price) return;
  // A price of 0 or less means free: buying it must never pay the player.
  if (weapon->price > 0) SavedKeys::Add(SavedKeys::Coins, -weapon->price);
  UpdateCoins();
  SavedKeys::WriteUnlocked(weapon->weaponName);
  ShowUnlockedWeapon();
}

void MainMenuManager::WatchAdToUnlcokWeaponButton() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  CommonInfo::gameState = GameState::UnlockWeapon;
  ads->ShowRwewardedAds();
}

// One watched video for the weapon shown now, which may not be the one the video was asked for.
void MainMenuManager::SetOKRewardedWeapons() {
  WeaponInfo* weapon = ShownWeapon();
  if (!weapon) return;
  int32_t left = SavedKeys::CountWatchedVideo(*weapon);
  if (Text* text = watchAdTimesText.Get())
    text->SetText(std::to_string(SavedKeys::ReadVideosNeeded(*weapon)));
  if (left <= 0) ShowUnlockedWeapon();
}

// The buttons lose the lock at once; the panel switches to the choose button 0.3 s later.
void MainMenuManager::ShowUnlockedWeapon() {
  ProcessWeapons(currentWeaponIndex);
  isEnterWeaponPanel = true;
  StartRoutine(WaitThenShowWeapon(0.3f));
}

}  // namespace gw
