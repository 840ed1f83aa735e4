#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameState.h"
#include "game/menus/Category.h"
#include "game/menus/CrossPromotion.h"
#include "game/menus/MainMenuProfile.h"
#include "game/menus/MainMenuSharing.h"
#include "game/menus/WeaponShop.h"

namespace gw {

class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
class Transform;
class UIView;
struct WeaponInfo;

// The main menu of the menu scene: each time the scene opens it prepares the menu (banners,
// settings, shared match state, coins, the shop's weapon list, the profile, the cross-promotion
// tile); while it is open it stores setting changes, keeps the profile, starts the team matches,
// asks for rewarded videos, shares a challenge message and cycles the promotion tile. The weapon
// shop, the profile and the sharing are classes of their own (WeaponShop, MainMenuProfile,
// MainMenuSharing) that work on this component's designer values.
//
// Operations are called by the scene's controls; `instance` is how the ad manager and the
// daily-reward package reach the open menu. All waits count game time.
class MainMenuManager : public Component {
  GW_COMPONENT(MainMenuManager)

 public:
  // The menu of the loaded menu scene; absent once that scene is gone.
  static inline Ref<MainMenuManager> instance;

  Ref<GameObject> loadingPanel;
  Ref<UIView> playerInfoPanel;
  Ref<Button> backButtonPlayerInfoPanel;
  std::vector<Ref<Text>> coinsTexts;
  Ref<Slider> volSlider;
  Ref<Slider> sensitivitySlider;
  Ref<Toggle> autoShootToggle;
  // Weapon shop.
  Ref<GameObject> buyButton;
  Ref<GameObject> selectButton;
  Ref<GameObject> watchAdButton;
  Ref<GameObject> pricePanel;
  Ref<Text> watchAdTimesText;
  Ref<Text> priceText;
  // Ours beside the shop's own fields: the shown weapon's name above its stats, and the notice
  // that a Buy found too few coins (shown for `notEnoughCoinsTime` seconds). Either may be unset.
  Ref<Text> shownWeaponNameText;
  Ref<GameObject> notEnoughCoinsMessage;
  float notEnoughCoinsTime = 2;
  Ref<Slider> damageSlider;
  Ref<Slider> rangeSlider;
  Ref<Slider> accuracySlider;
  Ref<Slider> magSizeSlider;
  Ref<Canvas> canvas;
  Ref<GameObject> sunLight;
  Ref<Camera> canvasCamera;
  Ref<GameObject> mainCam;
  // One weapon button: children image "icon", text "Text" and object "lock".
  TemplateRef weaponButton;
  Ref<Transform> contentParent;
  Color selectedColor = Color::White();
  Color notSelectedColor{0.5f, 0.5f, 0.5f, 1};
  std::vector<Ref<Image>> categoryImages;
  std::vector<Category> categories;
  // Profile. One avatar choice button, with a child image "icon".
  TemplateRef playerInfoButton;
  Ref<Transform> contentPanel;
  Ref<InputField> playerNameField;
  std::vector<Ref<Text>> playerNameTexts;
  std::vector<Ref<Text>> playerKillsText;
  std::vector<Ref<Image>> playerAvatars;
  std::vector<Sprite> avatarSprites;
  // Cross promotion.
  Ref<Image> corssPromotionButton;
  std::vector<CrossPromotion> promotions;
  int32_t currentPromotionIndex = 0;
  // The page of the four team modes.
  Ref<Image> freeForAllImage;
  Ref<Image> gunGameImage;
  Ref<Image> teamDeathMatachImage;
  Ref<Image> survivalImage;
  Ref<Image> tdmBG;
  Color cretureModeColor{0.35f, 0.2f, 0.45f, 1};
  Color zombieModeColor{0.2f, 0.4f, 0.2f, 1};
  Sprite zombieFreeForAllSprite;
  Sprite zombieGunGameSprite;
  Sprite zombieteamDeathMatchSprite;
  Sprite zombiesurvivalSprite;
  Sprite cretureFreeForAllSprite;
  Sprite cretureGunGameSprite;
  Sprite cretureteamDeathMatchSprite;
  Sprite creturesurvivalSprite;
  // Run time.
  bool isCretureModeTDM = false;
  bool isEnterWeaponPanel = false;
  int32_t currentCategoryIndex = 0;
  int32_t currentWeaponIndex = 0;
  std::vector<Ref<GameObject>> weaponButtons;
  bool isFocus = false;
  bool isProcessing = false;
  // The game's page in the Android application store, appended to the shared message. A setting
  // of the scene, so that a release can change it without touching code.
  std::string storeLink;

  void Describe(Describer& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;

  // Settings.
  void AutoShoot(bool value);
  void SetSensitivity(float value);
  void SetVol(float value);
  // Coins and profile.
  void UpdateCoins();
  void ChangeNameButton() { profile_.ChangeNameButton(); }
  // Leaving the menu.
  void OpenLink(std::string url);
  void QuitAPP();
  void LoadLevel(std::string sceneName);
  // The page of the team modes, and the four modes.
  void ZombieButtonClick();
  void CretureButtonClick();
  void FreeForAllButtonClick();
  void GunGameButtonClick();
  void TeamDeathMatchButtonClick();
  void SurvivalButtonClick();
  // Rewarded videos.
  void GetCoinsRewardedButton();
  void GetGrenadesRewardedButton();
  void GetMedkitsRewardedButton();
  // Sharing and cross promotion.
  void ShareText() { sharing_.ShareText(); }
  void CrossPromotioButtonClick() { sharing_.CrossPromotioButtonClick(); }
  // Scene controls may call these; they do nothing. The menu's banners are the ad manager's.
  void ShowMenuBanner() {}
  void HideMenuBanner() {}

  // Weapon shop.
  void SetCategory(int32_t index) { shop_.SetCategory(index); }
  void ProcessWeapons() { shop_.ProcessWeapons(0); }
  void ProcessWeapons(int32_t weaponIndex) { shop_.ProcessWeapons(weaponIndex); }
  void ShowWeapon() { shop_.ShowWeapon(); }
  void ShowWeapon(float waitTime) { shop_.ShowWeapon(waitTime); }
  void HideWeapon() { shop_.HideWeapon(); }
  void HideWeapon(float waitTime) { shop_.HideWeapon(waitTime); }
  void SelectWeaponButtonClick() { shop_.SelectWeaponButtonClick(); }
  void BuyWeaponButtonClick() { shop_.BuyWeaponButtonClick(); }
  void WatchAdToUnlcokWeaponButton() { shop_.WatchAdToUnlcokWeaponButton(); }
  void SetOKRewardedWeapons() { shop_.SetOKRewardedWeapons(); }
  void ShopBackButton() { shop_.ShopBackButton(); }
  void BackWeaponPanel() { shop_.BackWeaponPanel(); }
  void WeaponModeLight() { shop_.WeaponModeLight(); }
  void SetNormalLight() { shop_.SetNormalLight(); }

 private:
  void SetValuesOfSettings();
  void HideLoadingPanel();
  void FreeCursor();
  void StartTeamMatch(bool freeForAll, bool gunGame, bool teamDeathMatch, bool survival,
                      int32_t enemiesToKill);
  void AskForRewardedVideo(GameState reward);

  WeaponShop shop_{*this};
  MainMenuProfile profile_{*this};
  MainMenuSharing sharing_{*this};
};

}  // namespace gw
