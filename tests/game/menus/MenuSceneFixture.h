/*
 * Builds a whole main menu in code and hands tests a pointer to each part they check.
 * MenuRig::Build creates the widgets in a SceneBuild, puts each one in both the MainMenuManager
 * and the rig, and returns the rig by value. MenuSceneFixture::OpenMenu runs Build inside a scene
 * load and keeps the result in its rig member. A test of another screen can call Open with its own
 * builder, which leaves the rig at its null defaults. CommonInfo and AdManager::instance are
 * static state shared by all tests of the process, so the fixture clears them both before and
 * after a test.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/scene/Camera.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/menus/MainMenuManager.h"
#include "packages/uiview/UIView.h"
#include "tests/engine/RecordingPlatform.h"
#include "tests/game/FakeAdManager.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw::test {

// A shop weapon row: free when `price` is 0 or less.
inline WeaponInfo ShopWeapon(const std::string& name, int32_t gameplayIndex, int32_t price,
                             int32_t rewardToWatch = 0) {
  WeaponInfo w;
  w.weaponName = name;
  // The sprite name is derived from the weapon name, so "AK47" gets Sprite("AK47Icon") and a test
  // can work out which icon to expect.
  w.weaponImage = Sprite(name + "Icon");
  w.gameplayIndex = gameplayIndex;
  w.price = price;
  w.rewardToWatch = rewardToWatch;
  // Damage is the one stat that varies: index 4 gives 14 and index 19 gives 29. The other three
  // are equal for every row, but differ from each other, so stats shown on the wrong sliders can
  // be noticed.
  w.damage = 10.0f + static_cast<float>(gameplayIndex);
  w.range = 20;
  w.accuracy = 30;
  w.magSize = 40;
  return w;
}

// The main menu with every widget it drives. Button templates come from the test data folder:
// one template with an "icon", a "Text" and a "lock" child serves the avatar and weapon buttons.
struct MenuRig {
  // These are plain pointers into the built scene. The rig deletes nothing, and a copy of it
  // refers to the same objects.
  MainMenuManager* menu = nullptr;
  GameObject* loadingPanel = nullptr;
  UIView* profilePanel = nullptr;
  Button* profileBack = nullptr;
  std::vector<Text*> coinsTexts;
  Slider* volSlider = nullptr;
  Slider* sensitivitySlider = nullptr;
  Toggle* autoShootToggle = nullptr;
  GameObject* buyButton = nullptr;
  GameObject* selectButton = nullptr;
  GameObject* watchAdButton = nullptr;
  GameObject* pricePanel = nullptr;
  Text* watchAdTimesText = nullptr;
  Text* priceText = nullptr;
  Text* shownWeaponNameText = nullptr;
  GameObject* notEnoughCoinsMessage = nullptr;
  std::vector<Slider*> statSliders;  // damage, range, accuracy, magazine
  Canvas* canvas = nullptr;
  GameObject* sunLight = nullptr;
  Camera* canvasCamera = nullptr;
  GameObject* mainCam = nullptr;
  GameObject* weaponList = nullptr;
  std::vector<Image*> categoryImages;
  GameObject* avatarList = nullptr;
  InputField* nameField = nullptr;
  std::vector<Text*> nameTexts;
  std::vector<Text*> killsTexts;
  std::vector<Image*> avatarImages;
  Image* promotionTile = nullptr;
  std::vector<Image*> modeImages;  // free for all, gun game, team death match, survival
  Image* modePage = nullptr;
  // Weapon models by weapon name, all inactive at the start.
  std::map<std::string, GameObject*> models;

  // The default shop: three categories, free and priced weapons, one needing three videos.
  static std::vector<Category> DefaultCategories() {
    // Each row gives name, gameplay index, price and, where present, rewardToWatch. Pistol and
    // AK47 cost 0 and Minigun costs -5, so both zero and negative prices stand for free weapons.
    // Names must stay unique across the categories, because Build uses them as keys of the models
    // map.
    return {
        {"Pistols", {ShopWeapon("Pistol", 15, 0), ShopWeapon("Revolver", 1, 300, 2)}},
        {"Rifles",
         {ShopWeapon("AK47", 4, 0), ShopWeapon("M4", 5, 1200, 3), ShopWeapon("Famas", 6, 1500, 1)}},
        {"Heavy", {ShopWeapon("Sniper", 12, 3000, 3), ShopWeapon("Minigun", 19, -5)}},
    };
  }

  // Order matters where one step reads an earlier one: the canvas object comes before the widgets
  // parented to it, and the categories are filled before the models are made from them.
  static MenuRig Build(SceneBuild& b, const std::function<void(MainMenuManager&)>& configure = {}) {
    MenuRig r;
    GameObject* canvasObject = b.Object("Canvas");
    r.canvas = canvasObject->AddComponent<Canvas>();
    r.menu = b.With<MainMenuManager>("MainMenu");
    MainMenuManager& m = *r.menu;
    m.canvas = r.canvas;

    // This helper and the ones below parent what they make to the canvas object. They capture
    // locals by reference, so they must not outlive this call.
    auto object = [&](const char* name, bool active = true) {
      return b.Object(name, canvasObject, active);
    };
    auto text = [&](const char* name) { return b.With<Text>(name, canvasObject); };
    auto image = [&](const char* name) { return b.With<Image>(name, canvasObject); };
    auto slider = [&](const char* name, float lo, float hi) {
      auto* s = b.With<Slider>(name, canvasObject);
      s->SetMinValue(lo);
      s->SetMaxValue(hi);
      return s;
    };

    // The chained assignment gives the rig and the manager the same object. The panel starts
    // inactive so that a test can see it being shown.
    m.loadingPanel = r.loadingPanel = object("LoadingPanel", false);
    GameObject* profile = object("ProfilePanel", false);
    m.playerInfoPanel = r.profilePanel = profile->AddComponent<UIView>();
    // The back button is a child of the profile panel, not of the canvas directly.
    m.backButtonPlayerInfoPanel = r.profileBack = b.With<Button>("BackButton", profile);
    // Both lists are filled in one pass, so an index means the same text in the rig and in the
    // manager. The later loops of this shape keep the same rule.
    for (const char* name : {"CoinsText", "ShopCoinsText"}) {
      r.coinsTexts.push_back(text(name));
      m.coinsTexts.emplace_back(r.coinsTexts.back());
    }
    m.volSlider = r.volSlider = slider("VolSlider", 0, 1);
    m.sensitivitySlider = r.sensitivitySlider = slider("SensitivitySlider", 0.5f, 10);
    m.autoShootToggle = r.autoShootToggle = b.With<Toggle>("AutoShootToggle", canvasObject);

    // These four start active through the default argument, so one that is found inactive was
    // switched off after the build.
    m.buyButton = r.buyButton = object("BuyButton");
    m.selectButton = r.selectButton = object("SelectButton");
    m.watchAdButton = r.watchAdButton = object("WatchAdButton");
    m.pricePanel = r.pricePanel = object("PricePanel");
    m.watchAdTimesText = r.watchAdTimesText = text("WatchAdTimesText");
    m.priceText = r.priceText = text("PriceText");
    m.shownWeaponNameText = r.shownWeaponNameText = text("ShownWeaponNameText");
    m.notEnoughCoinsMessage = r.notEnoughCoinsMessage = object("NotEnoughCoins", false);
    // The order of the names must match the indexes 0 to 3 used just below. The default stats,
    // with damage from 11 to 29, fit inside the 0 to 100 range.
    for (const char* name : {"DamageSlider", "RangeSlider", "AccuracySlider", "MagSizeSlider"})
      r.statSliders.push_back(slider(name, 0, 100));
    m.damageSlider = r.statSliders[0];
    m.rangeSlider = r.statSliders[1];
    m.accuracySlider = r.statSliders[2];
    m.magSizeSlider = r.statSliders[3];
    // The sun and the canvas camera have no parent and start inactive, which leaves the main
    // camera as the active one of the two cameras.
    m.sunLight = r.sunLight = b.Object("Sun", nullptr, false);
    r.canvasCamera = b.Object("CanvasCamera", nullptr, false)->AddComponent<Camera>();
    m.canvasCamera = r.canvasCamera;
    m.mainCam = r.mainCam = b.Object("Main Camera");
    m.mainCam->AddComponent<Camera>();
    m.weaponButton = TemplateRef{"TestMenuButton"};
    m.playerInfoButton = TemplateRef{"TestMenuButton"};
    r.weaponList = object("WeaponList");
    m.contentParent = &r.weaponList->transform();
    m.selectedColor = Color{1, 1, 0, 1};
    m.notSelectedColor = Color{0.5f, 0.5f, 0.5f, 1};
    // Three images for the three default categories. A configure callback that changes the number
    // of categories does not change this count.
    for (const char* name : {"Category0", "Category1", "Category2"}) {
      r.categoryImages.push_back(image(name));
      m.categoryImages.emplace_back(r.categoryImages.back());
    }
    m.categories = DefaultCategories();
    GameObject* models = b.Object("WeaponModels");
    // The rows are taken by reference because weaponModel is written into the manager's own data;
    // a copy would lose it. This runs before configure, so a weapon added there gets no model from
    // this loop.
    for (Category& category : m.categories)
      for (WeaponInfo& weapon : category.weaponInfos) {
        GameObject* model = b.Object(weapon.weaponName, models, false);
        // A second weapon of the same name would replace the first in this map, although each row
        // would keep its own model.
        r.models[weapon.weaponName] = model;
        weapon.weaponModel = model;
      }

    r.avatarList = object("AvatarList");
    m.contentPanel = &r.avatarList->transform();
    m.playerNameField = r.nameField = b.With<InputField>("NameField", canvasObject);
    for (const char* name : {"NameText", "ProfileNameText"}) {
      r.nameTexts.push_back(text(name));
      m.playerNameTexts.emplace_back(r.nameTexts.back());
    }
    r.killsTexts.push_back(text("KillsText"));
    m.playerKillsText.emplace_back(r.killsTexts.back());
    for (const char* name : {"Avatar", "ProfileAvatar"}) {
      r.avatarImages.push_back(image(name));
      m.playerAvatars.emplace_back(r.avatarImages.back());
    }
    m.avatarSprites = {Sprite("avatar0"), Sprite("avatar1"), Sprite("avatar2"), Sprite("avatar3")};

    m.corssPromotionButton = r.promotionTile = image("CrossPromotion");
    m.promotions = {{Sprite("promo0"), "https://one.example.com/"},
                    {Sprite("promo1"), "https://two.example.com/"},
                    {Sprite("promo2"), "https://three.example.com/"}};

    // As with the stat sliders, the order here fixes the meaning of the indexes 0 to 3 below.
    for (const char* name : {"FreeForAll", "GunGame", "TeamDeathMatch", "Survival"})
      r.modeImages.push_back(image(name));
    m.freeForAllImage = r.modeImages[0];
    m.gunGameImage = r.modeImages[1];
    m.teamDeathMatachImage = r.modeImages[2];
    m.survivalImage = r.modeImages[3];
    m.tdmBG = r.modePage = image("ModePage");
    m.zombieModeColor = Color{0, 1, 0, 1};
    m.cretureModeColor = Color{1, 0, 1, 1};
    m.zombieFreeForAllSprite = Sprite("zFFA");
    m.zombieGunGameSprite = Sprite("zGG");
    m.zombieteamDeathMatchSprite = Sprite("zTDM");
    m.zombiesurvivalSprite = Sprite("zS");
    m.cretureFreeForAllSprite = Sprite("cFFA");
    m.cretureGunGameSprite = Sprite("cGG");
    m.cretureteamDeathMatchSprite = Sprite("cTDM");
    m.creturesurvivalSprite = Sprite("cS");
    m.storeLink = "https://store.example.com/gravewick";
    // Runs after the wiring so that a test can replace any of it. Only the manager changes: if
    // configure points m.priceText elsewhere, r.priceText still refers to the text made above. The
    // check is needed because calling an empty std::function throws.
    if (configure) configure(m);
    return r;
  }

  // The weapon buttons now in the list, in order (those being destroyed left out).
  std::vector<GameObject*> WeaponButtons() const { return LiveChildren(weaponList); }
  std::vector<GameObject*> AvatarButtons() const { return LiveChildren(avatarList); }

  // Looks at direct children only and keeps their order. Objects marked for destruction can still
  // be in children(), so a plain count just after a rebuild could include old buttons: with three
  // marked and two new ones, this returns two.
  static std::vector<GameObject*> LiveChildren(GameObject* parent) {
    std::vector<GameObject*> out;
    for (const auto& child : parent->children())
      if (!child->markedForDestroy()) out.push_back(child.get());
    return out;
  }
};

// A menu scene built in code and opened as a scene load opens it, with the engine's templates taken
// from the test data folder. Scenes loaded by the menu ("TDM", "QuickMatch", "Story") are
// registered empty so that their loads can be seen.
class MenuSceneFixture : public CodeSceneFixture {
 public:
  MenuSceneFixture() {
    RegisterEngineComponents();
    CommonInfo::ClearForNewProcess();
    AdManager::instance.Reset();
  }
  // This body runs before the base class is torn down, so the ad manager pointer is dropped first.
  ~MenuSceneFixture() {
    CommonInfo::ClearForNewProcess();
    AdManager::instance.Reset();
  }

  void Open(std::function<void(SceneBuild&)> build, const std::string& name = "MainMenu") {
    // The qualified name is required: this function hides the one of the base class, and a plain
    // Open would call itself without end.
    CodeSceneFixture::Open(std::move(build), name);
  }
  void OpenMenu(const std::function<void(MainMenuManager&)>& configure = {}) {
    // The rig is filled when the load calls this lambda. configure is captured by copy, so the
    // lambda does not depend on the caller's object. A second call points the rig at the new
    // scene's widgets.
    Open([this, configure](SceneBuild& b) { rig = MenuRig::Build(b, configure); });
  }

  // An ad manager kept across scene loads, as the real one is.
  FakeAdManager* AddAds(bool rewardReady = false) {
    GameObject* object = engine.CreateObject("Ads");
    // Without this, the load done by a later Open would take the object away. With it, a test may
    // add the ads first and open the screen afterwards.
    engine.DontDestroyOnLoad(object);
    auto* ads = object->AddComponent<FakeAdManager>();
    ads->rewardReady = rewardReady;
    AdManager::instance = ads;
    return ads;
  }

  MenuRig rig;
};

}  // namespace gw::test
