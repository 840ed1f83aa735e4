#include "game/menus/WeaponShop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/actors/WeaponRotatorZone.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/Widgets.h"
#include "game/menus/IndexedButtons.h"
#include "game/menus/MainMenuManager.h"

namespace gw {
namespace {

using Widgets::SetActive;
using Widgets::SetText;

void UnlockWhenFree(World& world, const WeaponInfo& weapon) {
  if (weapon.price <= 0) SavedKeys::WriteUnlocked(world, weapon.weaponName);
}

}  // namespace

// Filled once per process from the first menu's menu_.categories; later menus leave it alone, so
// its rows outlive the menu that made them (their model references then read absent).
void WeaponShop::GiveWeaponInfos() {
  if (CommonInfo::weapons) return;
  CommonInfo::weapons.emplace();
  for (const Category& category : menu_.categories)
    for (const WeaponInfo& weapon : category.weaponInfos) {
      UnlockWhenFree(menu_.world(), weapon);
      CommonInfo::weapons->push_back(weapon);
    }
}

void WeaponShop::ProcessWeapons(int32_t weaponIndex) {
  menu_.currentWeaponIndex = weaponIndex;
  for (const Ref<GameObject>& button : menu_.weaponButtons)
    if (GameObject* old = button.Get()) {
      // Out of sight at once; the engine frees it at the end of the frame.
      old->SetActive(false);
      menu_.Destroy(old);
    }
  menu_.weaponButtons.clear();
  if (menu_.currentCategoryIndex >= 0 &&
      static_cast<size_t>(menu_.currentCategoryIndex) < menu_.categories.size()) {
    const Category& shown = menu_.categories[static_cast<size_t>(menu_.currentCategoryIndex)];
    int32_t n = 0;
    for (const WeaponInfo& weapon : shown.weaponInfos) {
      UnlockWhenFree(menu_.world(), weapon);
      GameObject* copy =
          IndexedButtons::Copy(menu_.world(), menu_.weaponButton, menu_.contentParent, n++);
      if (!copy) continue;
      menu_.weaponButtons.emplace_back(copy);
      if (GameObject* icon = IndexedButtons::Child(*copy, "icon"))
        if (Image* image = icon->GetComponent<Image>()) image->SetSprite(weapon.weaponImage);
      IndexedButtons::SetChildText(*copy, "Text", weapon.weaponName);
      IndexedButtons::SetChildActive(
          *copy, "lock", SavedKeys::ReadUnlockFlag(menu_.world(), weapon.weaponName) == 0);
      IndexedButtons::OnPress(*copy, [this](GameObject* btn) { WeaponButtonClick(btn); });
    }
  }
  MarkShownWeapon();
  SetCategoryImages();
}

// The button of the weapon on show carries its "selected" mark (when the button has one).
void WeaponShop::MarkShownWeapon() {
  for (size_t i = 0; i < menu_.weaponButtons.size(); ++i)
    if (GameObject* button = menu_.weaponButtons[i].Get())
      IndexedButtons::SetChildActive(*button, "selected",
                                     static_cast<int32_t>(i) == menu_.currentWeaponIndex);
}

void WeaponShop::SetCategoryImages() {
  for (size_t i = 0; i < menu_.categoryImages.size(); ++i)
    if (Image* image = menu_.categoryImages[i].Get())
      image->SetColor(static_cast<int32_t>(i) == menu_.currentCategoryIndex
                          ? menu_.selectedColor
                          : menu_.notSelectedColor);
}

void WeaponShop::SetCategory(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= menu_.categories.size()) {
    Log::Warning("The shop has no category " + std::to_string(index));
    return;
  }
  HideWeapon();
  menu_.currentCategoryIndex = index;
  ProcessWeapons(0);
  ShowWeapon();
}

void WeaponShop::WeaponButtonClick(GameObject* btn) {
  if (!btn) return;
  std::optional<int32_t> index = IndexedButtons::IndexOf(*btn);
  if (!index) return;
  HideWeapon();
  menu_.currentWeaponIndex = *index;
  MarkShownWeapon();
  ShowWeapon();
}

WeaponInfo* WeaponShop::ShownWeapon() {
  if (menu_.currentCategoryIndex < 0 ||
      static_cast<size_t>(menu_.currentCategoryIndex) >= menu_.categories.size())
    return nullptr;
  std::vector<WeaponInfo>& weapons =
      menu_.categories[static_cast<size_t>(menu_.currentCategoryIndex)].weaponInfos;
  if (menu_.currentWeaponIndex < 0 ||
      static_cast<size_t>(menu_.currentWeaponIndex) >= weapons.size())
    return nullptr;
  return &weapons[static_cast<size_t>(menu_.currentWeaponIndex)];
}

void WeaponShop::ShowWeapon() {
  WeaponInfo* weapon = ShownWeapon();
  if (!weapon) return;
  Widgets::SetValue(menu_.damageSlider, weapon->damage);
  Widgets::SetValue(menu_.rangeSlider, weapon->range);
  Widgets::SetValue(menu_.accuracySlider, weapon->accuracy);
  Widgets::SetValue(menu_.magSizeSlider, weapon->magSize);
  SetActive(weapon->weaponModel, true);
  if (WeaponRotatorZone* zone = WeaponRotatorZone::instance.Get())
    zone->currentWeapon = weapon->weaponModel;
  SetText(menu_.shownWeaponNameText, weapon->weaponName);
  SetActive(menu_.notEnoughCoinsMessage, false);
  SetText(menu_.priceText, std::to_string(weapon->price));
  if (SavedKeys::ReadUnlockFlag(menu_.world(), weapon->weaponName) != 0) {
    SetActive(menu_.selectButton, true);
    SetActive(menu_.buyButton, false);
    SetActive(menu_.pricePanel, false);
    SetActive(menu_.watchAdButton, false);
    return;
  }
  SetActive(menu_.selectButton, false);
  SetActive(menu_.buyButton, true);
  SetActive(menu_.pricePanel, true);
  // The video button shows only when a video is ready now; it does not appear later by itself.
  if (AdManager* ads = AdManager::instance.Get()) {
    SetActive(menu_.watchAdButton, ads->IsRewardReady());
    SetText(menu_.watchAdTimesText,
            std::to_string(SavedKeys::ReadVideosNeeded(menu_.world(), *weapon)));
  }
}

void WeaponShop::ShowWeapon(float waitTime) {
  menu_.isEnterWeaponPanel = true;
  menu_.StartRoutine(WaitThenShowWeapon(waitTime));
}

void WeaponShop::HideWeapon() {
  if (WeaponInfo* weapon = ShownWeapon()) SetActive(weapon->weaponModel, false);
}

void WeaponShop::HideWeapon(float waitTime) {
  menu_.StartRoutine(WaitThenHideWeapon(waitTime));
}

// Neither wait is cancelled by a later one: each acts on the weapon current when it ends.
Routine WeaponShop::WaitThenShowWeapon(float waitTime) {
  co_await Wait{waitTime};
  ShowWeapon();
}

Routine WeaponShop::WaitThenHideWeapon(float waitTime) {
  co_await Wait{waitTime};
  HideWeapon();
}

void WeaponShop::ShopBackButton() {
  if (menu_.isEnterWeaponPanel) menu_.StartRoutine(WaitThenShowWeapon(0.3f));
}

void WeaponShop::BackWeaponPanel() {
  menu_.isEnterWeaponPanel = false;
}

// The weapon model is lit and drawn together with the interface by the menu_.canvas camera.
void WeaponShop::WeaponModeLight() {
  if (Canvas* c = menu_.canvas.Get()) {
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(menu_.canvasCamera.Get());
  }
  SetActive(menu_.mainCam, false);
  if (Camera* camera = menu_.canvasCamera.Get()) camera->gameObject().SetActive(true);
  SetActive(menu_.sunLight, true);
}

void WeaponShop::SetNormalLight() {
  if (Canvas* c = menu_.canvas.Get()) {
    c->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    c->SetWorldCamera(nullptr);
  }
  SetActive(menu_.mainCam, true);
  if (Camera* camera = menu_.canvasCamera.Get()) camera->gameObject().SetActive(false);
  SetActive(menu_.sunLight, false);
}

void WeaponShop::SelectWeaponButtonClick() {
  if (WeaponInfo* weapon = ShownWeapon())
    SavedKeys::Write(menu_.world(), SavedKeys::CurrentWeapon, weapon->gameplayIndex);
}

void WeaponShop::BuyWeaponButtonClick() {
  WeaponInfo* weapon = ShownWeapon();
  if (!weapon) return;
  // An owned weapon is never charged again, whoever calls.
  if (SavedKeys::ReadUnlockFlag(menu_.world(), weapon->weaponName) != 0) return;
  if (SavedKeys::Read(menu_.world(), SavedKeys::Coins) < weapon->price) {
    // Nothing is bought, but the player learns why the button did nothing.
    menu_.StopRoutine(notEnoughCoins_);
    notEnoughCoins_ = menu_.StartRoutine(ShowNotEnoughCoins());
    return;
  }
  // A price of 0 or less means free: buying it must never pay the player.
  if (weapon->price > 0) SavedKeys::Add(menu_.world(), SavedKeys::Coins, -weapon->price);
  menu_.UpdateCoins();
  SavedKeys::WriteUnlocked(menu_.world(), weapon->weaponName);
  ShowUnlockedWeapon();
}

void WeaponShop::WatchAdToUnlcokWeaponButton() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  CommonInfo::gameState = GameState::UnlockWeapon;
  ads->ShowRwewardedAds();
}

// One watched video for the weapon shown now, which may not be the one the video was asked for.
void WeaponShop::SetOKRewardedWeapons() {
  WeaponInfo* weapon = ShownWeapon();
  if (!weapon) return;
  int32_t left = SavedKeys::CountWatchedVideo(menu_.world(), *weapon);
  SetText(menu_.watchAdTimesText,
          std::to_string(SavedKeys::ReadVideosNeeded(menu_.world(), *weapon)));
  if (left <= 0) ShowUnlockedWeapon();
}

// The buttons lose the lock at once; the panel switches to the choose button 0.3 s later. The
// buy and video buttons go at once: a second click in those 0.3 s (a double click, or a click
// in a frame that the window took long to draw) bought the owned weapon again.
void WeaponShop::ShowUnlockedWeapon() {
  SetActive(menu_.buyButton, false);
  SetActive(menu_.watchAdButton, false);
  ProcessWeapons(menu_.currentWeaponIndex);
  menu_.isEnterWeaponPanel = true;
  menu_.StartRoutine(WaitThenShowWeapon(0.3f));
}

Routine WeaponShop::ShowNotEnoughCoins() {
  SetActive(menu_.notEnoughCoinsMessage, true);
  co_await Wait{menu_.notEnoughCoinsTime};
  SetActive(menu_.notEnoughCoinsMessage, false);
}

}  // namespace gw
