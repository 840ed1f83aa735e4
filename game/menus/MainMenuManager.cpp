/*
 * Runs the menu scene from one component. Awake claims the shared instance, Start brings the
 * stored settings into the controls and schedules the delayed steps, and the operations then
 * answer the scene's controls. SavedKeys holds the stored values such as settings and coins, while
 * CommonInfo carries the match choice and the pending reward. Shop, profile and sharing calls are
 * passed on to the three member objects, which work on this component's fields, so Start resets
 * those fields before it calls them.
 */
#include "game/menus/MainMenuManager.h"

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneChange.h"
#include "game/core/SceneNames.h"
#include "game/core/Widgets.h"
#include "packages/uiview/UIView.h"

namespace gw {
namespace {

// The menu's screens open now, to tell whether the player has moved between them.
std::vector<const UIView*> OpenViews(World& world) {
  // The result follows the scene's object order, so two lists are equal only when the same views
  // are open in the same order. Callers compare the pointers and do not follow them, since a view
  // may be gone by then.
  std::vector<const UIView*> open;
  for (GameObject* object : world.activeScene().AllObjects())
    if (const UIView* view = object->GetComponent<UIView>(); view && view->IsVisible())
      open.push_back(view);
  return open;
}

// Names a member function by its signature, which picks one overload in the casts below:
// MenuOp<void, float> selects ShowWeapon(float), where the bare member name would be ambiguous.
template <class R, class... A>
using MenuOp = R (MainMenuManager::*)(A...);

using Widgets::SetActive;
using Widgets::SetSprite;

}  // namespace

// Pairs each entry name with a member. The names are separate strings, so renaming a member in
// code does not rename its entry, and the odd spellings have to stay as long as something refers
// to them.
void MainMenuManager::Describe(Describer& d) {
  d.Field("loadingPanel", loadingPanel);
  d.Field("playerInfoPanel", playerInfoPanel);
  d.Field("backButtonPlayerInfoPanel", backButtonPlayerInfoPanel);
  d.Field("coinsTexts", coinsTexts);
  d.Field("volSlider", volSlider);
  d.Field("sensitivitySlider", sensitivitySlider);
  d.Field("autoShootToggle", autoShootToggle);
  d.Field("buyButton", buyButton);
  d.Field("selectButton", selectButton);
  d.Field("watchAdButton", watchAdButton);
  d.Field("pricePanel", pricePanel);
  d.Field("watchAdTimesText", watchAdTimesText);
  d.Field("priceText", priceText);
  d.Field("shownWeaponNameText", shownWeaponNameText);
  d.Field("notEnoughCoinsMessage", notEnoughCoinsMessage);
  d.Field("notEnoughCoinsTime", notEnoughCoinsTime);
  d.Field("damageSlider", damageSlider);
  d.Field("rangeSlider", rangeSlider);
  d.Field("accuracySlider", accuracySlider);
  d.Field("magSizeSlider", magSizeSlider);
  d.Field("canvas", canvas);
  d.Field("sunLight", sunLight);
  d.Field("canvasCamera", canvasCamera);
  d.Field("mainCam", mainCam);
  d.Field("weaponButton", weaponButton);
  d.Field("contentParent", contentParent);
  d.Field("selectedColor", selectedColor);
  d.Field("notSelectedColor", notSelectedColor);
  d.Field("categoryImages", categoryImages);
  d.Field("categories", categories);
  d.Field("playerInfoButton", playerInfoButton);
  d.Field("contentPanel", contentPanel);
  d.Field("playerNameField", playerNameField);
  d.Field("playerNameTexts", playerNameTexts);
  d.Field("playerKillsText", playerKillsText);
  d.Field("playerAvatars", playerAvatars);
  d.Field("avatarSprites", avatarSprites);
  d.Field("corssPromotionButton", corssPromotionButton);
  d.Field("promotions", promotions);
  d.Field("currentPromotionIndex", currentPromotionIndex);
  d.Field("freeForAllImage", freeForAllImage);
  d.Field("gunGameImage", gunGameImage);
  d.Field("teamDeathMatachImage", teamDeathMatachImage);
  d.Field("survivalImage", survivalImage);
  d.Field("tdmBG", tdmBG);
  d.Field("cretureModeColor", cretureModeColor);
  d.Field("zombieModeColor", zombieModeColor);
  d.Field("zombieFreeForAllSprite", zombieFreeForAllSprite);
  d.Field("zombieGunGameSprite", zombieGunGameSprite);
  d.Field("zombieteamDeathMatchSprite", zombieteamDeathMatchSprite);
  d.Field("zombiesurvivalSprite", zombiesurvivalSprite);
  d.Field("cretureFreeForAllSprite", cretureFreeForAllSprite);
  d.Field("cretureGunGameSprite", cretureGunGameSprite);
  d.Field("cretureteamDeathMatchSprite", cretureteamDeathMatchSprite);
  d.Field("creturesurvivalSprite", creturesurvivalSprite);
  // Awake and Start set the mode flag, the panel flag, both indices, the button list and isFocus
  // afresh, so a value given to them here does not last. The same holds for currentPromotionIndex
  // above.
  d.Field("isCretureModeTDM", isCretureModeTDM);
  d.Field("isEnterWeaponPanel", isEnterWeaponPanel);
  d.Field("currentCategoryIndex", currentCategoryIndex);
  d.Field("currentWeaponIndex", currentWeaponIndex);
  d.Field("weaponButtons", weaponButtons);
  d.Field("isFocus", isFocus);
  d.Field("isProcessing", isProcessing);
  d.Field("storeLink", storeLink);

  d.Operation("AutoShoot", &MainMenuManager::AutoShoot);
  d.Operation("SetSensitivity", &MainMenuManager::SetSensitivity);
  d.Operation("SetVol", &MainMenuManager::SetVol);
  d.Operation("UpdateCoins", &MainMenuManager::UpdateCoins);
  d.Operation("ChangeNameButton", &MainMenuManager::ChangeNameButton);
  d.Operation("OpenLink", &MainMenuManager::OpenLink);
  d.Operation("QuitAPP", &MainMenuManager::QuitAPP);
  d.Operation("LoadLevel", &MainMenuManager::LoadLevel);
  d.Operation("ZombieButtonClick", &MainMenuManager::ZombieButtonClick);
  d.Operation("CretureButtonClick", &MainMenuManager::CretureButtonClick);
  d.Operation("FreeForAllButtonClick", &MainMenuManager::FreeForAllButtonClick);
  d.Operation("GunGameButtonClick", &MainMenuManager::GunGameButtonClick);
  d.Operation("TeamDeathMatchButtonClick", &MainMenuManager::TeamDeathMatchButtonClick);
  d.Operation("SurvivalButtonClick", &MainMenuManager::SurvivalButtonClick);
  d.Operation("GetCoinsRewardedButton", &MainMenuManager::GetCoinsRewardedButton);
  d.Operation("GetGrenadesRewardedButton", &MainMenuManager::GetGrenadesRewardedButton);
  d.Operation("GetMedkitsRewardedButton", &MainMenuManager::GetMedkitsRewardedButton);
  d.Operation("ShareText", &MainMenuManager::ShareText);
  d.Operation("CrossPromotioButtonClick", &MainMenuManager::CrossPromotioButtonClick);
  d.Operation("ShowMenuBanner", &MainMenuManager::ShowMenuBanner);
  d.Operation("HideMenuBanner", &MainMenuManager::HideMenuBanner);

  d.Operation("SetCategory", &MainMenuManager::SetCategory);
  // Registered twice under one name, once without an argument and once with a weapon index; the
  // form without one starts at weapon 0.
  d.Operation("ProcessWeapons", static_cast<MenuOp<void>>(&MainMenuManager::ProcessWeapons));
  d.Operation("ProcessWeapons",
              static_cast<MenuOp<void, int32_t>>(&MainMenuManager::ProcessWeapons));
  d.Operation("ShowWeapon", static_cast<MenuOp<void>>(&MainMenuManager::ShowWeapon));
  d.Operation("ShowWeapon", static_cast<MenuOp<void, float>>(&MainMenuManager::ShowWeapon));
  d.Operation("HideWeapon", static_cast<MenuOp<void>>(&MainMenuManager::HideWeapon));
  d.Operation("HideWeapon", static_cast<MenuOp<void, float>>(&MainMenuManager::HideWeapon));
  d.Operation("SelectWeaponButtonClick", &MainMenuManager::SelectWeaponButtonClick);
  d.Operation("BuyWeaponButtonClick", &MainMenuManager::BuyWeaponButtonClick);
  d.Operation("WatchAdToUnlcokWeaponButton", &MainMenuManager::WatchAdToUnlcokWeaponButton);
  d.Operation("SetOKRewardedWeapons", &MainMenuManager::SetOKRewardedWeapons);
  d.Operation("ShopBackButton", &MainMenuManager::ShopBackButton);
  d.Operation("BackWeaponPanel", &MainMenuManager::BackWeaponPanel);
  d.Operation("WeaponModeLight", &MainMenuManager::WeaponModeLight);
  d.Operation("SetNormalLight", &MainMenuManager::SetNormalLight);
}

void MainMenuManager::Awake() {
  // The first menu keeps the place while it lives. Once its scene is gone the Ref reads as absent,
  // and the next menu can take over.
  if (!instance) instance = this;
  // The engine reports focus changes only; the state before the first change is the platform's.
  isFocus = world().service<Platform>().HasFocus();
}

// The order matters: the settings and the shared state are in place before anything shows, time
// runs again before the first scheduled call is counted, and the weapon table exists before the
// first match can start.
void MainMenuManager::Start() {
  currentPromotionIndex = 0;
  // Reverses what LoadLevel did on the way out, when it hid the menu banner and showed the loading
  // ones. Without an ad manager the menu opens all the same.
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideGamePlayBanner();
    ads->HideLoadingBanners();
    ads->ShowMenuBanner();
    ads->CheckForADS();
  }
  // This field also names the reward that AskForRewardedVideo is waiting for, so a request left
  // from before is dropped here.
  CommonInfo::gameState = GameState::Nothing;
  isEnterWeaponPanel = false;
  SetValuesOfSettings();
  CommonInfo::currentWave = 1;
  // Covers the menu while the rest of Start fills it in; the call scheduled below takes the panel
  // away after one second of game time.
  SetActive(loadingPanel, true);
  // A match can leave the simulation paused.
  world().clock().SetTimeScale(1);
  // The shop works on these fields, so they are emptied before ProcessWeapons() hands over to it.
  weaponButtons.clear();
  currentWeaponIndex = 0;
  currentCategoryIndex = 0;
  // Goes through the button's own operation, so that the flag, the background colour and the four
  // mode pictures agree from the start.
  ZombieButtonClick();
  UpdateCoins();
  ProcessWeapons();
  Invoke([this] { HideLoadingPanel(); }, 1);
  Invoke([this] { FreeCursor(); }, 1.5f);
  profile_.ProcessPlayerInfo();
  shop_.GiveWeaponInfos();
  // The key stays 0 until OnPlayerInfoPanel writes 1, so the profile is offered once and a skipped
  // offer is not lost.
  if (SavedKeys::Read(world(), SavedKeys::FirstTime) == 0) {
    // A player who has moved on to another screen by then would get the profile over that
    // screen: the next visit of the menu offers it instead.
    Invoke(
        [this, before = OpenViews(world())] {
          // With only the home view open at first and a shop view added two seconds later, the
          // lists differ and the profile stays closed.
          if (OpenViews(world()) == before) profile_.OnPlayerInfoPanel();
        },
        2);
  }
  sharing_.SetImageCrossPromotion();
  // With no entry there is nothing to cycle: the tile keeps its picture.
  if (!promotions.empty()) StartRoutine(sharing_.WaitThenChange());
}

// Every frame the Q key of a keyboard is down pays 1000 coins: a tester's shortcut.
void MainMenuManager::Update() {
  if (!world().service<Input>().GetKey("Q")) return;
  SavedKeys::Add(world(), SavedKeys::Coins, 1000);
  // The coin texts do not follow the store by themselves, so each change made here needs this
  // call.
  UpdateCoins();
}

void MainMenuManager::OnApplicationFocus(bool focus) {
  isFocus = focus;
}

void MainMenuManager::SetValuesOfSettings() {
  float volume = SavedKeys::Read(world(), SavedKeys::Volume);
  // Showing a stored setting is not changing it: the controls' listeners stay quiet.
  if (Slider* slider = volSlider.Get()) slider->SetValueWithoutNotify(volume);
  // Set directly because the quiet slider does not call SetVol; otherwise the stored volume would
  // not be heard until the player moved the slider.
  world().service<AudioSystem>().masterVolume = volume;
  if (Slider* slider = sensitivitySlider.Get())
    slider->SetValueWithoutNotify(SavedKeys::Read(world(), SavedKeys::Sensitivity));
  // The store keeps a number, and any value other than 0 counts as on.
  bool autoShoot = SavedKeys::Read(world(), SavedKeys::AutoShoot) != 0;
  if (Toggle* toggle = autoShootToggle.Get()) toggle->SetIsOnWithoutNotify(autoShoot);
  CommonInfo::autoShoot = autoShoot;
}

// Updates the stored value and the shared copy together. SetValuesOfSettings fills the copy only
// when the menu starts, so writing the store alone would leave CommonInfo behind until then.
void MainMenuManager::AutoShoot(bool value) {
  SavedKeys::Write(world(), SavedKeys::AutoShoot, value ? 1 : 0);
  CommonInfo::autoShoot = value;
}

// Goes to the store only: unlike volume and auto-shoot, this class keeps no live copy of the
// sensitivity.
void MainMenuManager::SetSensitivity(float value) {
  SavedKeys::Write(world(), SavedKeys::Sensitivity, value);
}

// Applies the volume at once and stores it as given, without clamping, so the limits are those of
// the caller.
void MainMenuManager::SetVol(float value) {
  world().service<AudioSystem>().masterVolume = value;
  SavedKeys::Write(world(), SavedKeys::Volume, value);
}

void MainMenuManager::UpdateCoins() {
  Widgets::SetTexts(coinsTexts, std::to_string(SavedKeys::Read(world(), SavedKeys::Coins)));
}

// Sets the same things as CretureButtonClick: the flag, the background and the four pictures.
// Anything changed in one but not in the other would keep the wrong look after a switch.
void MainMenuManager::ZombieButtonClick() {
  isCretureModeTDM = false;
  if (Image* background = tdmBG.Get()) background->SetColor(zombieModeColor);
  SetSprite(freeForAllImage, zombieFreeForAllSprite);
  SetSprite(gunGameImage, zombieGunGameSprite);
  SetSprite(teamDeathMatachImage, zombieteamDeathMatchSprite);
  SetSprite(survivalImage, zombiesurvivalSprite);
}

void MainMenuManager::CretureButtonClick() {
  // Kept on the component for now; StartTeamMatch copies it to CommonInfo when a match is chosen,
  // so switching back and forth on the page leaves the shared state alone.
  isCretureModeTDM = true;
  if (Image* background = tdmBG.Get()) background->SetColor(cretureModeColor);
  SetSprite(freeForAllImage, cretureFreeForAllSprite);
  SetSprite(gunGameImage, cretureGunGameSprite);
  SetSprite(teamDeathMatachImage, cretureteamDeathMatchSprite);
  SetSprite(survivalImage, creturesurvivalSprite);
}

// Each of the four mode buttons passes exactly one true flag and its kill target, here 20. The
// flags are adjacent bools, so a swapped pair would still compile and start another mode.
void MainMenuManager::FreeForAllButtonClick() {
  StartTeamMatch(true, false, false, false, 20);
}
void MainMenuManager::GunGameButtonClick() {
  StartTeamMatch(false, true, false, false, 12);
}
void MainMenuManager::TeamDeathMatchButtonClick() {
  StartTeamMatch(false, false, true, false, 40);
}
void MainMenuManager::SurvivalButtonClick() {
  StartTeamMatch(false, false, false, true, 40);
}

// Writes all four flags each time, which clears the one left by an earlier match. Everything goes
// to CommonInfo before LoadLevel, because this component does not outlive the menu scene.
void MainMenuManager::StartTeamMatch(bool freeForAll, bool gunGame, bool teamDeathMatch,
                                     bool survival, int32_t enemiesToKill) {
  CommonInfo::freeForAllTDM = freeForAll;
  CommonInfo::gunGameTDM = gunGame;
  CommonInfo::teamDeathMatchTDM = teamDeathMatch;
  CommonInfo::suvivalTDM = survival;
  CommonInfo::isCretureModeTDM = isCretureModeTDM;
  CommonInfo::enemiesToKillTDM = enemiesToKill;
  LoadLevel(SceneNames::kTDM);
}

// Serves the scene's controls as well as StartTeamMatch. The banner change is optional, while the
// scene change happens with or without an ad manager.
void MainMenuManager::LoadLevel(std::string sceneName) {
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideMenuBanner();
    ads->ShowLoadingBanners();
  }
  SceneChange::ShowLoadingAndLoad(world(), loadingPanel.Get(), sceneName);
}

// The three reward buttons differ only in the state they pass on; AskForRewardedVideo does the
// rest.
void MainMenuManager::GetCoinsRewardedButton() {
  AskForRewardedVideo(GameState::Coins);
}
void MainMenuManager::GetGrenadesRewardedButton() {
  AskForRewardedVideo(GameState::Grenades);
}
void MainMenuManager::GetMedkitsRewardedButton() {
  AskForRewardedVideo(GameState::Medkits);
}

// Without an ad manager nothing happens, and the pending reward stays as it was.
void MainMenuManager::AskForRewardedVideo(GameState reward) {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  // Recorded before the video is requested, so that the reward is already known however soon an
  // answer comes.
  CommonInfo::gameState = reward;
  ads->ShowRwewardedAds();
}

void MainMenuManager::HideLoadingPanel() {
  SetActive(loadingPanel, false);
}

// Both settings are needed: a visible cursor that is still locked could not be moved to the
// buttons.
void MainMenuManager::FreeCursor() {
  Platform& platform = world().service<Platform>();
  platform.SetCursorVisible(true);
  platform.SetCursorLock(CursorLockMode::None);
}

void MainMenuManager::OpenLink(std::string url) {
  // The address comes from scene data: anything but a web address is refused here, whatever the
  // platform would do with it.
  if (std::string why = WhyNotOpenable(url); !why.empty()) {
    // Shown as it stands, but with control characters made visible: they could rewrite the log.
    std::string shown = url;
    // Changes only the copy for the log, so a line break (0x0A) becomes a question mark. The cast
    // matters where char is signed: a UTF-8 byte such as 0xC3 would be -61, fall below 0x20 and be
    // replaced too.
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    Log::Warning("OpenLink refused to open \"" + shown + "\": " + why);
    return;
  }
  // Reached only when WhyNotOpenable returned an empty reason, and it passes on the address
  // unaltered.
  world().service<Platform>().OpenURL(url);
}

void MainMenuManager::QuitAPP() {
  world().service<Platform>().Quit();
}

}  // namespace gw
