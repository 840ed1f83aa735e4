/*
 * Sets up and runs one level of a quick-match scene. Awake fills levelIndex and the mode flags,
 * either from the test fields or from CommonInfo, and switches on the chosen row's level object;
 * Start then places the player and hands the row to LoadModeSettings. From there the match ends
 * through MatchHud, by Countdown running out or by CountDeath bringing enemeis to zero. An index
 * that names no row makes CurrentLevel return null, and Start then leaves without starting a
 * countdown.
 */
#include "game/match/GameManagerForQuickMatch.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Describer.h"
#include "game/core/CommonInfo.h"
#include "game/core/Widgets.h"
#include "game/match/MatchHud.h"

namespace gw {
namespace {

// One row of the mode table. With timerLevel and bombDiffuseLevel both false, LoadModeSettings
// falls through to the clear-the-level rule.
struct ModeFlags {
  const char* mode;
  bool timerLevel;
  bool bombDiffuseLevel;
  bool goWithCampanionLevel;
};

// The quick-match mode strings as the level selection writes them; they are part of stored keys,
// so the fourth keeps its spelling.
constexpr ModeFlags kModes[] = {
    {"singleNormalMode", false, false, false},  {"singleBombMode", false, true, false},
    {"singleTimerMode", true, false, false},    {"multiplerNormalMode", false, false, true},
    {"multiplayerBombMode", false, true, true}, {"multiplayerTimerMode", true, false, true},
};

// The shortest decimal text that reads back as the same float, never in exponent form.
std::string ShortestText(float value) {
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  // to_chars writes no terminating zero, so the length has to come from the end pointer.
  return std::string(buffer, end);
}

using Widgets::SetActive;

}  // namespace

void GameManagerForQuickMatch::Describe(Describer& d) {
  d.Field("isCretureMode", isCretureMode);
  d.Field("isTesting", isTesting);
  d.Field("levelToTest", levelToTest);
  d.Field("autoShoot", autoShoot);
  d.Field("player", player);
  d.Field("timerLevel", timerLevel);
  d.Field("bombDiffuseLevel", bombDiffuseLevel);
  d.Field("goWithCampanionLevel", goWithCampanionLevel);
  d.Field("levelInfos", levelInfos);
  d.Field("levelIndex", levelIndex);
  d.Field("killAllEemies", killAllEemies);
  d.Field("isCreture", isCreture);
  d.Field("enemeis", enemeis);
  d.Field("timer", timer);
  d.Operation("StopTimer", &GameManagerForQuickMatch::StopTimer);
  d.Operation("ConvertSeconds", &GameManagerForQuickMatch::ConvertSeconds);
  d.Operation("GetPlayerRotation", &GameManagerForQuickMatch::GetPlayerRotation);
  d.Operation("KillAllEnemiesThenWinLevel", &GameManagerForQuickMatch::KillAllEnemiesThenWinLevel);
}

void GameManagerForQuickMatch::Awake() {
  if (!instance) instance = this;
  Publish(*this, Precedence::QuickMatch);
  enemeis = 0;
  // The menu's choices are read from CommonInfo after this call, so Reset must leave monster, mode
  // and levelToLoad alone.
  CommonInfo::Reset();

  if (isTesting) {
    // DecodeMode is skipped when testing, so the mode flags keep the values set in the scene.
    levelIndex = levelToTest;
    CommonInfo::autoShoot = autoShoot;
    isCreture = isCretureMode;
  } else {
    DecodeMonster(CommonInfo::monster);
    levelIndex = CommonInfo::levelToLoad;
    DecodeMode(CommonInfo::mode);
  }

  for (LevelInfo& row : levelInfos) SetActive(row.level, false);
  if (LevelInfo* row = CurrentLevel()) {
    SetActive(row->level, true);
  } else {
    // The level selection only offers existing levels; a bad index plays nothing rather than
    // reading past the list.
    Log::Warning("GameManagerForQuickMatch: no level " + std::to_string(levelIndex) + " among " +
                 std::to_string(levelInfos.size()) + " levels; nothing is played");
  }
}

void GameManagerForQuickMatch::Start() {
  LevelInfo* row = CurrentLevel();
  if (!row) return;

  // Only the position: the look controller takes the view through GetPlayerRotation.
  if (Transform* p = player.Get())
    if (Transform* start = row->playerPosition.Get()) p->SetPosition(start->position());

  SetActive(row->cretures, isCreture);
  SetActive(row->zombies, !isCreture);

  LoadModeSettings(*row);
}

// The timer wins over bombs when both flags are set. The branches switch the companion off, but
// the last line decides: multiplayerBombMode ends with the bomb object and the companion both on.
void GameManagerForQuickMatch::LoadModeSettings(LevelInfo& row) {
  if (timerLevel) {
    Log::Info("Timer");
    timer = row.timer;
    if (MatchHud* hud = MatchHud::Current()) hud->ShowTimerPanel();
    countdownRoutine = StartRoutine(Countdown());
    killAllEemies = false;
    bombDiffuseLevel = false;
    SetActive(row.campanionObject, false);
    SetActive(row.bombObject, false);
  } else if (bombDiffuseLevel) {
    SetActive(row.bombObject, true);
    SetActive(row.campanionObject, false);
    timerLevel = false;
    killAllEemies = false;
  } else {
    SetActive(row.campanionObject, false);
    SetActive(row.bombObject, false);
    killAllEemies = true;
    timerLevel = false;
    bombDiffuseLevel = false;
  }
  SetActive(row.campanionObject, goWithCampanionLevel);
}

// A timer of 3 shows "0:3", "0:2" and "0:1", one second apart, and calls GameOver after the third
// wait; "0:0" is not shown. A row timer of zero or less skips the loop, so no text is set and the
// match is not ended here.
Routine GameManagerForQuickMatch::Countdown() {
  while (timer > 0) {
    if (MatchHud* hud = MatchHud::Current()) hud->TimerLevelText(ConvertSeconds(timer));
    co_await Wait{1};
    timer -= 1;
    if (timer <= 0)
      if (MatchHud* hud = MatchHud::Current()) hud->GameOver();
  }
}

void GameManagerForQuickMatch::StopTimer() {
  if (timerLevel) StopRoutine(countdownRoutine);
}

// Ties go to the even second: 2.5 gives "0:2" and 3.5 gives "0:4".
std::string GameManagerForQuickMatch::ConvertSeconds(float countDown) {
  float minutes = std::floor(countDown / 60);
  // nearbyint rounds in the default mode, half to even.
  float seconds = std::nearbyint(std::fmod(countDown, 60.0f));
  return ShortestText(minutes) + ":" + ShortestText(seconds);
}

Quaternion GameManagerForQuickMatch::GetPlayerRotation() {
  if (LevelInfo* row = CurrentLevel())
    if (Transform* start = row->playerPosition.Get()) return start->rotation();
  return Quaternion::Identity();
}

// LoadModeSettings clears killAllEemies in timer levels, so timerLevel is tested as well to let
// clearing win those too.
bool GameManagerForQuickMatch::KillAllEnemiesThenWinLevel() {
  return killAllEemies || timerLevel;
}

void GameManagerForQuickMatch::CountDeath(bool friendly) {
  CountDeathInLevel(friendly, enemeis, KillAllEnemiesThenWinLevel());
}

// The pointer leads into levelInfos and holds only while that vector is not resized.
LevelInfo* GameManagerForQuickMatch::CurrentLevel() {
  if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levelInfos.size()) return nullptr;
  return &levelInfos[static_cast<size_t>(levelIndex)];
}

// An unknown mode string matches no row and leaves the three flags as the scene set them.
void GameManagerForQuickMatch::DecodeMode(const std::string& mode) {
  for (const ModeFlags& m : kModes) {
    if (mode != m.mode) continue;
    timerLevel = m.timerLevel;
    bombDiffuseLevel = m.bombDiffuseLevel;
    goWithCampanionLevel = m.goWithCampanionLevel;
    return;
  }
}

void GameManagerForQuickMatch::DecodeMonster(const std::string& monster) {
  if (monster == "zombie") isCreture = false;
  if (monster == "creture") isCreture = true;
}

}  // namespace gw
