#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace gw {

class GameObject;
class UIManager;

// The screens of the in-match interface that stop and end a level: pause, the revive offer, game
// over, the win with its reward and level unlock, and leaving the level. They show the widgets
// and read the designer values of the interface they belong to, which binds them in its scene.
//
// Every screen that waits for the player stops time (time scale 0); the 2-second waits before the
// game-over and win screens count game time, so a pause or revive offer during one delays it.
// Once the game-over or win screen shows, only a scene load leaves it: pause, resume and the
// other end screen no longer act.
class EndScreens {
 public:
  explicit EndScreens(UIManager& ui) : ui_(ui) {}
  EndScreens(const EndScreens&) = delete;
  EndScreens& operator=(const EndScreens&) = delete;

  void StopTime();
  void ResumeTime();
  void PauseButtonClick();
  void ResumeButtonClick();
  void GameOver();
  void GameWin();
  void SetStats();
  void GiveReward();
  void ClaimButtonClick();
  void ReviveButtonClick();
  void CloseRevivePanel();
  void ResetHealthRewarded();
  void LoadLevel(std::string sceneName);
  void LoadLevel(int sceneIndex);
  void RestartButtonClick();
  void HomeButtonClick(std::string homeSceneName);
  void NextButtonClick();

  // The game-over or win screen is up.
  bool ended() const { return ended_; }

 private:
  // The game-over or win panel of the interface, after the wait, over stopped time.
  Routine WaitThenShow(float waitTime, Ref<GameObject> UIManager::*panel);

  UIManager& ui_;
  bool ended_ = false;
};

}  // namespace gw
