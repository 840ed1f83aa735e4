#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

namespace gw {

// The manager of a story level scene. No scene holds one yet: `instacne` stays absent, so every
// component that asks whether a story level runs takes its other branch. Only what the match
// interface, the death accounting and the player's hooks reach is declared.
class StoryManager : public Component {
  GW_COMPONENT(StoryManager)

 public:
  static inline Ref<StoryManager> instacne;

  // Enemies counted alive in the story level.
  int32_t enemies = 0;

  // Ends the opening cut-scene at once.
  void SkipAnimationButtonClick() {}
  // The player's initial view in the current story level.
  Quaternion GetPlayerRotation() const { return Quaternion(); }
};

}  // namespace gw
