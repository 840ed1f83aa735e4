/*
 * Lets tests open level scenes assembled in code instead of loaded from a scene file.
 * HudRig::Build creates a canvas with a UIManager, wires every widget into it and returns pointers
 * to those same widgets, so a test can drive the manager and read the result directly.
 * LevelSceneFixture clears the shared CommonInfo state and installs the game's hooks before a
 * test, opens the scene that the test describes, and clears the state again afterwards.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Animator.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/InstallGameHooks.h"
#include "game/core/CommonInfo.h"
#include "game/hud/UIManager.h"
#include "tests/engine/RecordingPlatform.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw::test {

// The in-match interface with every widget it drives, under one canvas object.
struct HudRig {
  // The rig only points at objects of the scene and frees nothing, so its pointers must not be
  // used once that scene is gone.
  UIManager* ui = nullptr;
  AudioSource* audio = nullptr;
  Text* timerText = nullptr;
  std::vector<Text*> coinsTexts;
  Text* healthText = nullptr;
  Slider* healthSlider = nullptr;
  Animator* healthAnimator = nullptr;
  Text* magText = nullptr;
  Image* weaponIcon = nullptr;
  Text* medkitsText = nullptr;
  Text* grenadeText = nullptr;
  Toggle* autoShootToggle = nullptr;
  Text* playerNameText = nullptr;
  Text* kindText = nullptr;
  Text* enemyKindText = nullptr;
  std::vector<Text*> rewardTexts;  // plain level, kill, total; then the doubled three
  GameObject* revivePanel = nullptr;
  GameObject* timerPanel = nullptr;
  GameObject* loadingPanel = nullptr;
  GameObject* pausedPanel = nullptr;
  GameObject* gameOverPanel = nullptr;
  GameObject* gameWinPanel = nullptr;
  GameObject* frindlyKillPanel = nullptr;
  GameObject* enemyKillPanel = nullptr;
  GameObject* claimButton = nullptr;

  static HudRig Build(SceneBuild& b) {
    HudRig r;
    GameObject* canvas = b.Object("Canvas");
    r.audio = canvas->AddComponent<AudioSource>();
    // A source that started by itself with the scene could be mistaken for a sound that the
    // interface played.
    r.audio->playOnAwake = false;
    r.ui = canvas->AddComponent<UIManager>();
    UIManager& ui = *r.ui;

    // The starting states differ on purpose: a panel that starts active can be seen being hidden,
    // and one that starts inactive can be seen being shown.
    auto panel = [&](const char* name, bool active) { return b.Object(name, canvas, active); };
    r.revivePanel = panel("RevivePanel", true);
    r.timerPanel = panel("TimerPanel", false);
    r.loadingPanel = panel("LoadingPanel", true);
    r.pausedPanel = panel("PausedPanel", true);
    r.gameOverPanel = panel("GameOverPanel", true);
    r.gameWinPanel = panel("GameWinPanel", true);
    r.frindlyKillPanel = panel("FrindlyKillPanel", false);
    r.enemyKillPanel = panel("EnemyKillPanel", false);
    r.claimButton = panel("ClaimButton", true);
    ui.revivePanel = r.revivePanel;
    ui.timerPanel = r.timerPanel;
    ui.loadingPanel = r.loadingPanel;
    ui.pausedPanel = r.pausedPanel;
    ui.gameOverPanel = r.gameOverPanel;
    ui.gameWinPanel = r.gameWinPanel;
    ui.frindlyKillPanel = r.frindlyKillPanel;
    ui.enemyKillPanel = r.enemyKillPanel;
    ui.claimButton = r.claimButton;

    // Without a parent the text hangs directly under the canvas; texts that belong to a panel name
    // it, and so are hidden along with it.
    auto text = [&](const char* name, GameObject* parent = nullptr) {
      return b.With<Text>(name, parent ? parent : canvas);
    };
    ui.timerText = r.timerText = text("TimerText", r.timerPanel);
    for (const char* name : {"CoinsText", "PauseCoinsText"}) {
      r.coinsTexts.push_back(text(name));
      ui.coinsTexts.emplace_back(r.coinsTexts.back());
    }
    ui.healthText = r.healthText = text("HealthText");
    ui.currentMagText = r.magText = text("MagText");
    ui.medkitsCountText = r.medkitsText = text("MedkitsText");
    ui.grenadeCountText = r.grenadeText = text("GrenadeText");
    ui.playerNameText = r.playerNameText = text("PlayerNameText", r.frindlyKillPanel);
    ui.zombieOrCretureText = r.kindText = text("KindText", r.frindlyKillPanel);
    ui.zombieOrCretureEnemyText = r.enemyKindText = text("EnemyKindText", r.enemyKillPanel);
    // The order of the names is what the indices below rely on: "LevelReward2" is the fourth name,
    // so it lands at index 3 and becomes the doubled level reward. A name inserted in the middle
    // would shift every later field.
    for (const char* name :
         {"LevelReward", "KillReward", "Total", "LevelReward2", "KillReward2", "Total2"})
      r.rewardTexts.push_back(text(name, r.gameWinPanel));
    ui.levelRewardText = r.rewardTexts[0];
    ui.enemyKillRewardText = r.rewardTexts[1];
    ui.totalRewardText = r.rewardTexts[2];
    ui.levelDoubleRewardText = r.rewardTexts[3];
    ui.enemyDoubleKillRewardText = r.rewardTexts[4];
    ui.totalDoubleRewardText = r.rewardTexts[5];

    GameObject* health = b.Object("Health", canvas);
    r.healthSlider = health->AddComponent<Slider>();
    // With the range ending at 100, a health of 100 fills the slider.
    r.healthSlider->SetMaxValue(100);
    r.healthAnimator = health->AddComponent<Animator>();
    ui.healthSlider = r.healthSlider;
    ui.healthAnimator = r.healthAnimator;
    ui.weaponIcon = r.weaponIcon = b.With<Image>("WeaponIcon", canvas);
    ui.autoShootToggle = r.autoShootToggle = b.With<Toggle>("AutoShoot", canvas);
    return r;
  }
};

// A level scene built in code, opened the way a load from a menu opens it, with the game's hooks
// installed.
class LevelSceneFixture : public CodeSceneFixture {
 public:
  // CommonInfo is static and outlives the fixture object, so values left by an earlier test in the
  // same process would otherwise leak into this one.
  LevelSceneFixture() {
    CommonInfo::ClearForNewProcess();
    InstallGameHooks();
  }
  ~LevelSceneFixture() { CommonInfo::ClearForNewProcess(); }

  // Hides the base class's Open in order to supply a default scene name; the qualified call below
  // is needed, as a plain Open would call this method again.
  void Open(std::function<void(SceneBuild&)> build, const std::string& name = "QuickMatch") {
    CodeSceneFixture::Open(std::move(build), name);
  }
};

}  // namespace gw::test
