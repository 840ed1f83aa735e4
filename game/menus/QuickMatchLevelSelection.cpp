/*
 * Turns two choices, company and variant, plus a monster kind fixed at start into the strings
 * `mode` and `monster`, which pick the stored progress that the level buttons show. Start sets
 * both strings before the buttons are made, then runs the alone choice so that sprites, colours
 * and title match them. Each later choice ends in ShowVariant, which sets `mode` and refreshes the
 * same buttons. A level press copies the state into CommonInfo and only then starts the scene
 * load.
 */
#include "game/menus/QuickMatchLevelSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Describer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneChange.h"
#include "game/core/Widgets.h"
#include "game/menus/IndexedButtons.h"
#include "game/menus/LevelButtons.h"

namespace gw {
namespace {

using Widgets::SetSprite;

}  // namespace

// The quoted names are separate from the C++ ones: renaming a member leaves the name given to the
// describer unchanged, and a mistyped string is not caught by the compiler.
void QuickMatchLevelSelection::Describe(Describer& d) {
  d.Field("loadingPanel", loadingPanel);
  d.Field("isCretureMode", isCretureMode);
  d.Field("levelTitle", levelTitle);
  d.Field("singleModeImage", singleModeImage);
  d.Field("bombModeImage", bombModeImage);
  d.Field("timerModeImage", timerModeImage);
  d.Field("singleModeSprite", singleModeSprite);
  d.Field("singleModeBombSprite", singleModeBombSprite);
  d.Field("singleModeTimerSprite", singleModeTimerSprite);
  d.Field("mulitplayerModeSprite", mulitplayerModeSprite);
  d.Field("multiplayerModeBombSprite", multiplayerModeBombSprite);
  d.Field("muliplayerModeTimerSprite", muliplayerModeTimerSprite);
  d.Field("missionPanel", missionPanel);
  d.Field("normalModeColor", normalModeColor);
  d.Field("bombModeColor", bombModeColor);
  d.Field("timerModeColor", timerModeColor);
  d.Field("aloneButtonImage", aloneButtonImage);
  d.Field("withCompanionsButtonImage", withCompanionsButtonImage);
  d.Field("choiceSelectedColor", choiceSelectedColor);
  d.Field("choiceNotSelectedColor", choiceNotSelectedColor);
  d.Field("numberOfLevels", numberOfLevels);
  d.Field("sceneToLoad", sceneToLoad);
  d.Field("levelButton", levelButton);
  d.Field("contentTransform", contentTransform);
  d.Field("mode", mode);
  d.Field("isMuliplayer", isMuliplayer);
  d.Field("levelButtons", levelButtons);
  d.Field("monster", monster);

  d.Operation("SingleButtonClick", &QuickMatchLevelSelection::SingleButtonClick);
  d.Operation("MultiplayerButtonClick", &QuickMatchLevelSelection::MultiplayerButtonClick);
  d.Operation("SingleMode", &QuickMatchLevelSelection::SingleMode);
  d.Operation("BombMode", &QuickMatchLevelSelection::BombMode);
  d.Operation("TimerMode", &QuickMatchLevelSelection::TimerMode);
}

// At every start-up the screen opens alone, on the normal variant.
void QuickMatchLevelSelection::Start() {
  // `monster` and `mode` must both be set before ProcessButtons, which reads the progress for that
  // pair.
  monster = isCretureMode ? creture : zombie;
  // The list is also a described field, so it may hold entries before Start; it is emptied before
  // Make receives it.
  levelButtons.clear();
  mode = singleNormalMode;
  ProcessButtons();
  SingleButtonClick();
}

void QuickMatchLevelSelection::ProcessButtons() {
  int32_t progress = SavedKeys::ReadLevelProgress(world(), sceneToLoad, mode, monster);
  LevelButtons::Make(world(), levelButton, contentTransform, numberOfLevels, progress, levelButtons,
                     [this](GameObject* btn) { LevelButtonClick(btn); });
}

// Must run after `mode` has changed: the progress is read for whatever the string holds at this
// moment.
void QuickMatchLevelSelection::RefreshLevels() {
  int32_t progress = SavedKeys::ReadLevelProgress(world(), sceneToLoad, mode, monster);
  LevelButtons::Refresh(levelButtons, numberOfLevels, progress,
                        [this](GameObject* btn) { LevelButtonClick(btn); });
}

// Changing companions always returns to the normal variant.
void QuickMatchLevelSelection::SingleButtonClick() {
  // Set before SingleMode, because ShowVariant picks the mode string and the highlighted company
  // button from this flag.
  isMuliplayer = false;
  SetSprite(singleModeImage, singleModeSprite);
  SetSprite(bombModeImage, singleModeBombSprite);
  SetSprite(timerModeImage, singleModeTimerSprite);
  SingleMode();
}

void QuickMatchLevelSelection::MultiplayerButtonClick() {
  isMuliplayer = true;
  SetSprite(singleModeImage, mulitplayerModeSprite);
  SetSprite(bombModeImage, multiplayerModeBombSprite);
  SetSprite(timerModeImage, muliplayerModeTimerSprite);
  SingleMode();
}

void QuickMatchLevelSelection::SingleMode() {
  ShowVariant(normalModeColor, isCretureMode ? "Creture Level" : "Zombie Level", singleNormalMode,
              multiplayerNormalMode, singleModeImage);
}

void QuickMatchLevelSelection::BombMode() {
  ShowVariant(bombModeColor, "Bomb Level", singleBombMode, multiplayerBombMode, bombModeImage);
}

void QuickMatchLevelSelection::TimerMode() {
  ShowVariant(timerModeColor, "Timer Level", singleTimerMode, multiplayerTimerMode, timerModeImage);
}

// Applies one variant for the company held in `isMuliplayer`. From BombMode with the flag true,
// `mode` becomes `multiplayerBombMode`, the panel takes `bombModeColor` and, of the three variant
// tiles, `bombModeImage` is the one turned white.
void QuickMatchLevelSelection::ShowVariant(const Color& tint, const std::string& title,
                                           const char* aloneMode, const char* withCompanionsMode,
                                           const Ref<Image>& variantImage) {
  if (Image* panel = missionPanel.Get()) panel->SetColor(tint);
  auto mark = [this](const Ref<Image>& image, bool chosen, const Color& chosenColor) {
    if (Image* i = image.Get()) i->SetColor(chosen ? chosenColor : choiceNotSelectedColor);
  };
  mark(aloneButtonImage, !isMuliplayer, choiceSelectedColor);
  mark(withCompanionsButtonImage, isMuliplayer, choiceSelectedColor);
  // The chosen tile is found by comparing the images themselves. Two empty references compare
  // equal, but `mark` then has no image to colour.
  for (const Ref<Image>* tile : {&singleModeImage, &bombModeImage, &timerModeImage})
    mark(*tile, tile->Get() == variantImage.Get(), Color::White());
  Widgets::SetText(levelTitle, title);
  mode = isMuliplayer ? withCompanionsMode : aloneMode;
  RefreshLevels();
}

// A null button, or one without an index, returns before the banners, CommonInfo or the scene are
// touched.
void QuickMatchLevelSelection::LevelButtonClick(GameObject* btn) {
  std::optional<int32_t> level = btn ? IndexedButtons::IndexOf(*btn) : std::nullopt;
  if (!level) return;
  // Without an ad manager the banner switch is skipped and the level still loads.
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideMenuBanner();
    ads->ShowLoadingBanners();
  }
  Log::Info(mode + " " + btn->name);
  // A button with index 4 leaves 4 in `levelToLoad` and 6 in `levelToUnlock`.
  CommonInfo::levelToLoad = *level;
  // The progress value that unlocks the level after this one once this one is won.
  CommonInfo::levelToUnlock = *level + 2;
  CommonInfo::monster = monster;
  CommonInfo::mode = mode;
  SceneChange::ShowLoadingAndLoad(world(), loadingPanel.Get(), sceneToLoad);
}

}  // namespace gw
