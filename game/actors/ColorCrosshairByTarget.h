#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "packages/fps/FoundInParent.h"

namespace gw {

class AiAgent;
class PlayerController;
class SettingsStore;
class Transform;
class ZombieDeadInfo;

// On the player: after every frame's updates it casts a ray along the main camera's view, from the
// depth of the player's chest, and tints the player's crosshair by what it finds: white for
// nothing, green for a companion, red for any other character (in colour-blind-safe tints when
// the player chose them). While auto-shoot is on it also
// fires the weapon in hand at an enemy under the crosshair, every frame; the weapon's own rate,
// ammunition and reload decide whether a shot leaves.
class ColorCrosshairByTarget : public Component {
  GW_COMPONENT(ColorCrosshairByTarget)

 public:
  // By index: 0 nothing, 1 a companion, 2 an enemy; 3 is never chosen.
  std::vector<Color> factionColor{Color(1, 1, 1, 1), Color(0, 1, 0, 1), Color(1, 0, 0, 1),
                                  Color(1, 0, 1, 1)};
  float unarmedCrosshairRange = 50;
  // Layers 0, 13 and 18.
  int32_t unarmedCrosshairMask = 270337;
  // Run time.
  Ref<Transform> mainCamTransform;
  Ref<PlayerController> player;
  Vector3 lookDirection;

  void Describe(Describer& d) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  // Whether the player chose the colour-blind-safe tints. Read from the settings store only when
  // the store changed since the last read: a look-up by name every frame costs more than the
  // rest of the tinting.
  bool ColorBlindSafe();

  FoundInParent<AiAgent> agentUnderCrosshair_;
  FoundInParent<ZombieDeadInfo> infoUnderCrosshair_;
  bool safeTints_ = false;
  // The store safeTints_ was read from (none yet), and its revision then.
  const SettingsStore* safeTintsStore_ = nullptr;
  uint64_t safeTintsRevision_ = 0;
};

}  // namespace gw
