/*
 * Keeps a two-by-two choice, monster kind and company, in the strings `monster` and `mode`, and
 * shows the level progress stored for that pair. Awake sets the strings and the look of the
 * screen, then has the buttons made. From then on a click handler changes a string first and calls
 * MarkChoices and RefreshLevels after it, since both work from the strings alone. A level press
 * writes the pair and the level numbers to CommonInfo before the scene load begins.
 */
#include "game/menus/StoryModeLevelSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Describer.h"
#include "engine/ui/Image.h"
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

// Does nothing when the reference yields no image, so callers need no check of their own.
void Tint(const Ref<Image>& image, const Color& color) {
  if (Image* i = image.Get()) i->SetColor(color);
}

}  // namespace

void StoryModeLevelSelection::Describe(Describer& d) {
  d.Field("loadingPanel", loadingPanel);
  d.Field("levelImage", levelImage);
  d.Field("singlePlayerModeColor", singlePlayerModeColor);
  d.Field("multiPlayerModeColor", multiPlayerModeColor);
  d.Field("numberOfLevels", numberOfLevels);
  d.Field("sceneToLoad", sceneToLoad);
  d.Field("levelButton", levelButton);
  d.Field("contentParent", contentParent);
  d.Field("singleModeImage", singleModeImage);
  d.Field("multiplayerModeImage", multiplayerModeImage);
  d.Field("singleModeSpriteZombie", singleModeSpriteZombie);
  d.Field("multiplayerModeSpriteZombie", multiplayerModeSpriteZombie);
  d.Field("singleModeSpriteCreture", singleModeSpriteCreture);
  d.Field("multiplayerModeSpriteCreture", multiplayerModeSpriteCreture);
  d.Field("modeImage", modeImage);
  d.Field("zombieModeColor", zombieModeColor);
  d.Field("cretureModeColor", cretureModeColor);
  d.Field("zombieButtonImage", zombieButtonImage);
  d.Field("cretureButtonImage", cretureButtonImage);
  d.Field("choiceSelectedColor", choiceSelectedColor);
  d.Field("choiceNotSelectedColor", choiceNotSelectedColor);
  d.Field("buttons", buttons);
  d.Field("mode", mode);
  d.Field("monster", monster);

  d.Operation("SingleModeButtonClick", &StoryModeLevelSelection::SingleModeButtonClick);
  d.Operation("MultiplayerModeButtonClick", &StoryModeLevelSelection::MultiplayerModeButtonClick);
  d.Operation("ZombieModeButtonClick", &StoryModeLevelSelection::ZombieModeButtonClick);
  d.Operation("CretureModeButtonClick", &StoryModeLevelSelection::CretureModeButtonClick);
}

// At every creation the screen opens on zombies, alone.
void StoryModeLevelSelection::Awake() {
  // Both strings come before MarkChoices and ProcessLevels, which read them to pick the highlights
  // and the progress.
  mode = singleMode;
  monster = zombie;
  Tint(modeImage, zombieModeColor);
  Tint(levelImage, singlePlayerModeColor);
  SetZombieModeImage();
  MarkChoices();
  buttons.clear();
  ProcessLevels();
}

// Changes only the sprites of the two company buttons; their highlight comes from MarkChoices.
void StoryModeLevelSelection::SetZombieModeImage() {
  SetSprite(singleModeImage, singleModeSpriteZombie);
  SetSprite(multiplayerModeImage, multiplayerModeSpriteZombie);
}

void StoryModeLevelSelection::SetCretureModeImage() {
  SetSprite(singleModeImage, singleModeSpriteCreture);
  SetSprite(multiplayerModeImage, multiplayerModeSpriteCreture);
}

// Recomputes all four highlights from the strings, so it must follow a change to either. The
// comparison is by text, as the left side is a std::string. With `creture` and `singleMode`,
// `cretureButtonImage` and `singleModeImage` get `choiceSelectedColor` and the other two get
// `choiceNotSelectedColor`.
void StoryModeLevelSelection::MarkChoices() {
  auto mark = [this](const Ref<Image>& image, bool chosen) {
    Tint(image, chosen ? choiceSelectedColor : choiceNotSelectedColor);
  };
  mark(zombieButtonImage, monster == zombie);
  mark(cretureButtonImage, monster == creture);
  mark(singleModeImage, mode == singleMode);
  mark(multiplayerModeImage, mode == multiplayerMode);
}

// The callback captures `this`, so the buttons must not fire it once this component is gone.
void StoryModeLevelSelection::ProcessLevels() {
  int32_t progress = SavedKeys::ReadLevelProgress(world(), sceneToLoad, mode, monster);
  LevelButtons::Make(world(), levelButton, contentParent, numberOfLevels, progress, buttons,
                     [this](GameObject* btn) { LevelButtonClick(btn); });
}

void StoryModeLevelSelection::RefreshLevels() {
  int32_t progress = SavedKeys::ReadLevelProgress(world(), sceneToLoad, mode, monster);
  LevelButtons::Refresh(buttons, numberOfLevels, progress,
                        [this](GameObject* btn) { LevelButtonClick(btn); });
}

// Also called by both monster handlers, to drop back to playing alone before the monster changes.
void StoryModeLevelSelection::SingleModeButtonClick() {
  mode = singleMode;
  Tint(levelImage, singlePlayerModeColor);
  MarkChoices();
  RefreshLevels();
}

void StoryModeLevelSelection::MultiplayerModeButtonClick() {
  mode = multiplayerMode;
  Tint(levelImage, multiPlayerModeColor);
  MarkChoices();
  RefreshLevels();
}

// The refresh inside SingleModeButtonClick still shows the previous monster's list; the last one
// shows the new list.
void StoryModeLevelSelection::ZombieModeButtonClick() {
  SetZombieModeImage();
  SingleModeButtonClick();
  monster = zombie;
  Tint(modeImage, zombieModeColor);
  MarkChoices();
  RefreshLevels();
}

// Coming from zombies with companions, SingleModeButtonClick first refreshes for `zombie` and
// `singleMode`; then `monster` changes and the second refresh reads the progress for `creture` and
// `singleMode`.
void StoryModeLevelSelection::CretureModeButtonClick() {
  SetCretureModeImage();
  SingleModeButtonClick();
  monster = creture;
  Tint(modeImage, cretureModeColor);
  MarkChoices();
  RefreshLevels();
}

void StoryModeLevelSelection::LevelButtonClick(GameObject* btn) {
  std::optional<int32_t> level = btn ? IndexedButtons::IndexOf(*btn) : std::nullopt;
  // Without an index there is no level to hand over, so nothing is changed or loaded.
  if (!level) return;
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideMenuBanner();
    ads->ShowLoadingBanners();
  }
  Log::Info(sceneToLoad + " " + mode + "  " + btn->name);
  // The CommonInfo fields are written before the load starts; index 0 gives 0 in `levelToLoad` and
  // 2 in `levelToUnlock`.
  CommonInfo::levelToLoad = *level;
  // The progress value that unlocks the level after this one once this one is won.
  CommonInfo::levelToUnlock = *level + 2;
  // The story manager brings the companions along.
  CommonInfo::canGoWithExtraPlayer = mode == multiplayerMode;
  // The same two strings that selected the progress on show go to the story scene.
  CommonInfo::mode = mode;
  CommonInfo::monster = monster;
  SceneChange::ShowLoadingAndLoad(world(), loadingPanel.Get(), sceneToLoad);
}

}  // namespace gw
