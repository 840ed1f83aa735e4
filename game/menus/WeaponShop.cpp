// The weapon shop of the main menu: the process-wide weapon table, the categories and their weapon
// buttons, showing and hiding the weapon models, and the light modes of the shop.

#include "engine/scene/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/menus/IndexedButtons.h"
#include "game/menus/MainMenuManager.h"

namespace gw {
namespace {

void SetActive(const Ref<GameObject>& object, bool value) {
  if (GameObject* o = object.Get()) o->SetActive(value);
}

void SetText(const Ref<Text>& widget, const std::string& value) {
  if (Text* t = widget.Get()) t->SetText(value);
}

void SetSlider(const Ref<Slider>& slider, float value) {
  if (Slider* s = slider.Get()) s->SetValue(value);
}

void UnlockWhenFree(const WeaponInfo& weapon) {
  if (weapon.price <= 0) SavedKeys::WriteUnlocked(weapon.weaponName);
}

}  // namespace

// Filled once per process from the first menu's categories; later menus leave it alone, so its
// rows outlive the menu that made them (their model references then read absent).
void MainMenuManager::GiveWeaponInfos() {
  if (CommonInfo::weapons) return;
  CommonInfo::weapons.emplace();
  for (const Category& category : categories)
    for (const WeaponInfo& weapon : category.weaponInfos) {
      UnlockWhenFree(weapon);
      CommonInfo::weapons->push_back(weapon);
    }
}

void MainMenuManager::ProcessWeapons() {
  ProcessWeapons(0);
}

void MainMenuManager::ProcessWeapons(int32_t weaponIndex) {
  currentWeaponIndex = weaponIndex;
  for (const Ref<GameObject>& button : weaponButtons)
    if (GameObject* old = button.Get()) {
      // Out of sight at once; the engine frees it at the end of the frame.
      old->SetActive(false);
      Destroy(old);
    }
  weaponButtons.clear();
  if (currentCategoryIndex >= 0 && static_cast<size_t>(currentCategoryIndex) < categories.size()) {
    const Category& shown = categories[static_cast<size_t>(currentCategoryIndex)];
    int32_t n = 0;
    for (const WeaponInfo& weapon : shown.weaponInfos) {
      UnlockWhenFree(weapon);
      GameObject* copy = IndexedButtons::Copy(world(), weaponButton, contentParent, n++);
      if (!copy) continue;
      weaponButtons.emplace_back(copy);
      if (GameObject* icon = IndexedButtons::Child(*copy, "icon"))
        if (Image* image = icon->GetComponent<Image>()) image->SetSprite(weapon.weaponImage);
      IndexedButtons::SetChildText(*copy, "Text", weapon.weaponName);
      IndexedButtons::SetChildActive(*copy, "lock",
                                     SavedKeys::ReadUnlockFlag(weapon.weaponName) == 0);
      IndexedButtons::OnPress(*copy, [this](GameObject* btn) { WeaponButtonClick(btn); });
    }
  }
  SetCategoryImages();
}

void MainMenuManager::SetCategoryImages() {
  for (size_t i = 0; i < categoryImages.size(); ++i)
    if (Image* image = categoryImages[i].Get())
      image->SetColor(static_cast<int32_t>(i) == currentCategoryIndex ? selectedColor
                                                                      : notSelectedColor);
}

void MainMenuManager::SetCategory(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= categories.size()) {
    Log::Warning("The shop has no category " + std::to_string(index));
    return;
  }
  HideWeapon();
  currentCategoryIndex = index;
  ProcessWeapons();
  ShowWeapon();
}

void MainMenuManager::WeaponButtonClick(GameObject* btn) {
  if (!btn) return;
  std::optional<int32_t> index = IndexedButtons::IndexOf(*btn);
  if (!index) return;
  HideWeapon();
  currentWeaponIndex = *index;
  ShowWeapon();
}

WeaponInfo* MainMenuManager::ShownWeapon() {
  if (currentCategoryIndex < 0 || static_cast<size_t>(currentCategoryIndex) >= categories.size())
    return nullptr;
  std::vector<WeaponInfo>& weapons =
      categories[static_cast<size_t>(currentCategoryIndex)].weaponInfos;
  if (currentWeaponIndex < 0 || static_cast<size_t>(currentWeaponIndex) >= weapons.size())
    return nullptr;
  return &weapons[static_cast<size_t>(currentWeaponIndex)];
}

void MainMenuManager::ShowWeapon() {
  WeaponInfo* weapon = ShownWeapon();
  if (!weapon) return;
  SetSlider(damageSlider, weapon->damage);
  SetSlider(rangeSlider, weapon->range);
  SetSlider(accuracySlider, weapon->accuracy);
  SetSlider(magSizeSlider, weapon->magSize);
  SetActive(weapon->weaponModel, true);
  SetText(priceText, std::to_string(weapon->price));
  if (SavedKeys::ReadUnlockFlag(weapon->weaponName) != 0) {
    SetActive(selectButton, true);
    SetActive(buyButton, false);
    SetActive(pricePanel, false);
    SetActive(watchAdButton, false);
    return;
  }
  SetActive(selectButton, false);
  SetActive(buyButton, true);
  SetActive(pricePanel, true);
  // The video button shows only when a video is ready now; it does not appear later by itself.
  if (AdManager* ads = AdManager::instance.Get()) {
    SetActive(watchAdButton, ads->IsRewardReady());
    SetText(watchAdTimesText, std::to_string(SavedKeys::ReadVideosNeeded(*weapon)));
  }
}

void MainMenuManager::ShowWeapon(float waitTime) {
  isEnterWeaponPanel = true;
  StartRoutine(WaitThenShowWeapon(waitTime));
}

void MainMenuManager::HideWeapon() {
  if (WeaponInfo* weapon = ShownWeapon()) SetActive(weapon->weaponModel, false);
}

void MainMenuManager::HideWeapon(float waitTime) {
  StartRoutine(WaitThenHideWeapon(waitTime));
}

// Neither wait is cancelled by a later one: each acts on the weapon current when it ends.
Routine MainMenuManager::WaitThenShowWeapon(float waitTime) {
  co_await Wait{waitTime};
  ShowWeapon();
}

Routine MainMenuManager::WaitThenHideWeapon(float waitTime) {
  co_await Wait{waitTime};
  HideWeapon();
}

void MainMenuManager::ShopBackButton() {
  if (isEnterWeaponPanel) StartRoutine(WaitThenShowWeapon(0.3f));
}

void MainMenuManager::BackWeaponPanel() {
  isEnterWeaponPanel = false;
}

// The weapon model is lit and drawn together with the interface by the canvas camera.
void MainMenuManager::WeaponModeLight() {
  if (Canvas* c = canvas.Get()) {
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(canvasCamera.Get());
  }
  SetActive(mainCam, false);
  if (Camera* camera = canvasCamera.Get()) camera->gameObject().SetActive(true);
  SetActive(sunLight, true);
}

void MainMenuManager::SetNormalLight() {
  if (Canvas* c = canvas.Get()) {
    c->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    c->SetWorldCamera(nullptr);
  }
  SetActive(mainCam, true);
  if (Camera* camera = canvasCamera.Get()) camera->gameObject().SetActive(false);
  SetActive(sunLight, false);
}

}  // namespace gw
