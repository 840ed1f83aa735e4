#include "game/match/StoryManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/platform/Platform.h"
#include "game/actors/NavigationPlacement.h"
#include "game/core/CommonInfo.h"
#include "game/match/MatchHud.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {
namespace {

// From the level's start: the briefing, then the pointer and the weapon.
constexpr float kBriefingDelay = 0.5f;
constexpr float kHandOverDelay = 1.5f;

void SetActive(const Ref<GameObject>& object, bool value) {
  if (GameObject* o = object.Get()) o->SetActive(value);
}

}  // namespace

void StoryManager::Describe(Describer& d) {
  d.Field("isTesting", isTesting);
  d.Field("goWithCampanion", goWithCampanion);
  d.Field("levelToTest", levelToTest);
  d.Field("autoShoot", autoShoot);
  d.Field("gameplayButtons", gameplayButtons);
  d.Field("skipButton", skipButton);
  d.Field("isCretureMode", isCretureMode);
  d.Field("player", player);
  d.Field("weapons", weapons);
  d.Field("levelInfos", levelInfos);
  d.Field("levelIndex", levelIndex);
  d.Field("goWithExtraPlayer", goWithExtraPlayer);
  d.Field("enemies", enemies);
  d.Operation("SkipAnimationButtonClick", &StoryManager::SkipAnimationButtonClick);
  d.Operation("GetPlayerRotation", &StoryManager::GetPlayerRotation);
}

void StoryManager::Awake() {
  if (!instacne) instacne = this;
  Publish(*this, Precedence::Story);
  // The shared counters are not reset here: every way out of the previous match reset them.
  enemies = 0;
  SetUpLevel();
}

void StoryManager::SetUpLevel() {
  if (isTesting) {
    levelIndex = levelToTest;
    goWithExtraPlayer = goWithCampanion;
    CommonInfo::autoShoot = autoShoot;
  } else {
    if (CommonInfo::monster == "zombie") isCretureMode = false;
    if (CommonInfo::monster == "creture") isCretureMode = true;
    levelIndex = CommonInfo::levelToLoad;
    goWithExtraPlayer = CommonInfo::canGoWithExtraPlayer;
  }
  for (LevelInfoStoryMode& row : levelInfos) SetActive(row.levelObject, false);
}

void StoryManager::Start() {
  LevelInfoStoryMode* row = CurrentLevel();
  if (!row) {
    // The level selection only offers existing levels; a bad index plays nothing rather than
    // reading past the list.
    Log::Warning("StoryManager: no level " + std::to_string(levelIndex) + " among " +
                 std::to_string(levelInfos.size()) + " levels; nothing is played");
    return;
  }
  CommonInfo::killEnemiesToWin = row->winWhenAllZombieKilled;
  SetActive(row->levelObject, true);
  StartRoutine(WaitThenPlayBriffing());
  // Only the position: the look controller takes the view through GetPlayerRotation.
  if (Transform* p = player.Get())
    if (Transform* start = row->playerStartingPoint.Get()) {
      NavigationPlacement::CheckPlace(world(), start->gameObject(), "StoryManager");
      p->SetPosition(start->position());
    }
  SetActive(row->campanionObject, goWithExtraPlayer);
  Invoke([this] { FreeCursor(); }, kHandOverDelay);
  Invoke([this] { WaitThenGiveWeapon(); }, kHandOverDelay);
  SetActive(row->createrObject, isCretureMode);
  SetActive(row->zombiesObject, !isCretureMode);
  ProcessGamePlayButtons(false);
  // The cut-scene itself runs on the camera path object; only a skip switches it off.
  StartRoutine(WaitThenSetUpLevel(row->CameraTime));
}

Routine StoryManager::WaitThenPlayBriffing() {
  co_await Wait{kBriefingDelay};
  if (LevelInfoStoryMode* row = CurrentLevel())
    if (GameObject* level = row->levelObject.Get())
      if (auto* briefing = level->GetComponent<AudioSource>()) briefing->Play();
}

Routine StoryManager::WaitThenSetUpLevel(float waitTime) {
  co_await Wait{waitTime};
  SetUpLevelAfterAnimation();
}

Routine StoryManager::OnSkipButton(bool active) {
  LevelInfoStoryMode* row = CurrentLevel();
  co_await Wait{row ? row->skipOnTimer : 0.0f};
  SetActive(skipButton, active);
}

void StoryManager::ProcessGamePlayButtons(bool isOn) {
  for (const Ref<GameObject>& button : gameplayButtons) SetActive(button, isOn);
  GameObject* skip = skipButton.Get();
  if (skip && skip->activeInHierarchy()) {
    skip->SetActive(false);
  } else {
    StartRoutine(OnSkipButton(!isOn));
  }
}

void StoryManager::SetUpLevelAfterAnimation() {
  if (MatchHud* hud = MatchHud::Current()) hud->SetAutoShoot();
  ProcessGamePlayButtons(true);
  TakePointerBack();
}

void StoryManager::SkipAnimationButtonClick() {
  if (LevelInfoStoryMode* row = CurrentLevel()) SetActive(row->cameraPath, false);
  SetUpLevelAfterAnimation();
}

void StoryManager::WaitThenGiveWeapon() {
  LevelInfoStoryMode* row = CurrentLevel();
  if (WeaponInventory* inventory = weapons.Get(); inventory && row)
    inventory->SelectWeapon(row->weaponIndex);
}

// Frees the pointer for the skip button through the cut-scene.
void StoryManager::FreeCursor() {
  Platform& platform = world().service<Platform>();
  platform.SetCursorVisible(true);
  platform.SetCursorLock(CursorLockMode::None);
}

// With the controls the look takes the pointer again; otherwise a desktop player would aim with
// a free pointer that stops at the edge of the screen. Touch screens are not affected.
void StoryManager::TakePointerBack() {
  Platform& platform = world().service<Platform>();
  platform.SetCursorLock(CursorLockMode::Locked);
  platform.SetCursorVisible(false);
}

Quaternion StoryManager::GetPlayerRotation() {
  if (LevelInfoStoryMode* row = CurrentLevel())
    if (Transform* start = row->playerStartingPoint.Get()) return start->rotation();
  return Quaternion::Identity();
}

void StoryManager::CountDeath(bool friendly) {
  CountDeathInLevel(friendly, enemies, CommonInfo::killEnemiesToWin);
}

LevelInfoStoryMode* StoryManager::CurrentLevel() {
  if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levelInfos.size()) return nullptr;
  return &levelInfos[static_cast<size_t>(levelIndex)];
}

}  // namespace gw
