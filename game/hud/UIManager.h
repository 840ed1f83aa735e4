#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"
#include "game/core/WeaponInfo.h"
#include "game/hud/EndScreens.h"
#include "game/hud/WeaponChangePanel.h"
#include "game/match/MatchHud.h"
#include "packages/fps/FpsHooks.h"

namespace gw {

class Animator;
class AudioSource;
class GameObject;
class Image;
class PlayerController;
class Slider;
class Text;
class Toggle;
class Transform;
class WeaponInventory;

// The in-match interface of a level scene: the heads-up display (health, ammunition, weapon
// picture, grenade and medkit counts, coins, kill notices, auto-shoot switch), the random level
// sounds, and the screens that stop and end a level (pause, revive offer, game over, win with its
// reward, leaving the level; EndScreens). Buttons and the toggle of the scene are bound to its
// operations; the match code and the player package call it through `instance`.
class UIManager : public Component, public PlayerHud, public MatchHud {
  GW_COMPONENT(UIManager)

 public:
  // The interface of the loaded level scene.
  static inline Ref<UIManager> instance;

  std::vector<AudioClipRef> audioClips;
  AudioClipRef currentClip;
  AudioClipRef winSound;
  Ref<AudioSource> source;
  float minWaitBetweenPlays = 1;
  float maxWaitBetweenPlays = 5;
  float waitTimeCountdown = -1;
  Ref<GameObject> revivePanel;
  Ref<GameObject> timerPanel;
  Ref<Text> timerText;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> pausedPanel;
  Ref<GameObject> gameOverPanel;
  Ref<GameObject> gameWinPanel;
  std::vector<Ref<Text>> coinsTexts;
  Ref<Toggle> autoShootToggle;
  // Bomb defusing (the progress panel, despite its name).
  Ref<GameObject> grenadePanel;
  Ref<Image> filledImage;
  Ref<Text> bombTimerText;
  Ref<GameObject> doneMsgPanel;
  AudioClipRef bombTick;
  AudioClipRef doneSFX;
  Ref<GameObject> currentBomb;
  // The weapon change panel.
  TemplateRef unlockWeaponButton;
  Ref<Transform> unlockWeaponParent;
  Ref<GameObject> weaponPanel;
  Ref<Image> weaponIcon;
  Ref<Text> currentMagText;
  std::vector<Ref<GameObject>> weaponButtons;
  Ref<Slider> healthSlider;
  Ref<Text> healthText;
  // Its bool parameter "Pluse" makes the health display pulse.
  Ref<Animator> healthAnimator;
  Ref<Text> medkitsCountText;
  Ref<Text> grenadeCountText;
  Ref<PlayerController> player;
  Ref<WeaponInventory> weaponInventory;
  float activeTimeKillEffect = 0.5f;
  Ref<GameObject> frindlyKillPanel;
  Ref<GameObject> enemyKillPanel;
  Ref<Text> playerNameText;
  Ref<Text> zombieOrCretureText;
  Ref<Text> zombieOrCretureEnemyText;
  RoutineHandle killEffectRoutineFrindly;
  RoutineHandle killEffectRoutineEnemy;
  int32_t minLevelReward = 0;
  int32_t maxLevelReward = 0;
  Ref<Text> levelRewardText;
  Ref<Text> enemyKillRewardText;
  Ref<Text> totalRewardText;
  Ref<Text> levelDoubleRewardText;
  Ref<Text> enemyDoubleKillRewardText;
  Ref<Text> totalDoubleRewardText;
  Ref<GameObject> claimButton;
  // Coins picked up in this level; paid once more at a win.
  int32_t enemyKillReward = 0;
  Ref<AudioSource> audioSource;
  // The auto-shoot setting held back during a story intro.
  bool canAutoShoot = false;
  // The player declined the revive offer in this level.
  bool closeRevivePanel = false;
  int32_t levelReward = 0;
  RoutineHandle bombCouroutine;
  RoutineHandle iBombTick;
  float currentTimer = 0;

  void Describe(Describer& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Heads-up display.
  void SetHealthValues(float health) override;
  void SetWeaponAmmoText(int ammo) override;
  void HideWepaonIcon() override;
  void SetWeaponInfo(int currentWeapon) override;
  void SetWeaponInfo();
  std::optional<WeaponInfo> GetWeapon();
  std::optional<WeaponInfo> GetWeapon(int weaponIndex);
  void UpdateCoins();
  void UpdateGrenadeAndMedkitsCount() override;
  void GiveHealth(float amt);
  void SetFrindlyKill(std::string zombieOrCreture);
  void SetEnemyKill(std::string zombieOrCreture);
  Routine WaitThenHideFrindlyKill();
  Routine WaitThenHideEnemyKill();
  void AutoShoot(bool value);
  void SetAutoShoot() override;
  void SkipButtonClick();
  void TimerLevelText(std::string v) override;
  void ShowTimerPanel() override;

  // Bomb defusing: one bomb at a time, the one in `currentBomb`.
  void StartBombDiffuseTimer(float timer);
  void StopBombTimer();
  Routine DiffusingBomb(float time);
  Routine BombTickSound();
  Routine WaitThenHidePanel();
  void UpdateBombInfo(float timer);

  // The weapon change panel: one button per unlocked weapon of the weapon table, in table order,
  // each named by its weapon's gameplay index. Open, time stands still.
  void ProcessWeapons() { weaponChange_.ProcessWeapons(); }
  void ChangeWeaponButtonClick() { weaponChange_.ChangeWeaponButtonClick(); }
  void CloseChangeWeaponButtonClick() { weaponChange_.CloseChangeWeaponButtonClick(); }
  void UnlockWeaponButtonClick(GameObject* btn) { weaponChange_.UnlockWeaponButtonClick(btn); }

  // Pause, revive offer, game over, win and leaving the level: the end screens.
  void StopTime() { screens_.StopTime(); }
  void ResumeTime() { screens_.ResumeTime(); }
  void PauseButtonClick() { screens_.PauseButtonClick(); }
  void ResumeButtonClick() { screens_.ResumeButtonClick(); }
  void GameOver() override { screens_.GameOver(); }
  void GameWin() override { screens_.GameWin(); }
  void SetStats() { screens_.SetStats(); }
  void GiveReward() { screens_.GiveReward(); }
  void ClaimButtonClick() { screens_.ClaimButtonClick(); }
  void ReviveButtonClick() { screens_.ReviveButtonClick(); }
  void CloseRevivePanel() { screens_.CloseRevivePanel(); }
  void ResetHealthRewarded() { screens_.ResetHealthRewarded(); }
  void LoadLevel(std::string sceneName) { screens_.LoadLevel(std::move(sceneName)); }
  void LoadLevel(int sceneIndex) { screens_.LoadLevel(sceneIndex); }
  void RestartButtonClick() { screens_.RestartButtonClick(); }
  void HomeButtonClick(std::string homeSceneName) {
    screens_.HomeButtonClick(std::move(homeSceneName));
  }
  void NextButtonClick() { screens_.NextButtonClick(); }

 private:
  friend class EndScreens;

  void ShowWeaponPicture(const std::optional<WeaponInfo>& weapon);
  void SetPulse(bool value);

  EndScreens screens_{*this};
  WeaponChangePanel weaponChange_{*this};
};

}  // namespace gw
