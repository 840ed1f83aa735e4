#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "game/match/RunningMatch.h"

namespace gw {

// The manager of a story level scene. No scene holds one yet; only what the running match asks of
// it is declared: its level is won by clearing it while the shared rule says so, it opens with an
// intro and it hands the player the level's weapon itself.
class StoryManager : public Component, public RunningMatch {
  GW_COMPONENT(StoryManager)

 public:
  static inline Ref<StoryManager> instacne;

  // Enemies counted alive in the story level.
  int32_t enemies = 0;

  void Awake() override;

  // Ends the opening cut-scene at once.
  void SkipAnimationButtonClick() {}
  // The player's initial view in the current story level.
  Quaternion GetPlayerRotation() const { return Quaternion(); }

  // The running match.
  Quaternion PlayerStartRotation() override { return GetPlayerRotation(); }
  void CountEnemyIn() override { enemies += 1; }
  void CountDeath(bool friendly) override;
  bool PlaysIntro() const override { return true; }
  void SkipIntro() override { SkipAnimationButtonClick(); }
  bool HandsOutLevelWeapon() const override { return true; }
  bool AllowsWeaponChange() const override { return false; }
};

}  // namespace gw
