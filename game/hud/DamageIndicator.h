#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class Image;
class PlayerController;

// What the player sees when hurt: the edges of the screen flash red and fade over `fadeTime`
// (and stay faintly red while hit points are low), and a red mark on a ring around the crosshair
// points for `directionTime` seconds toward where the hit came from. Builds its pieces under its
// own object.
class DamageIndicator : public Component {
  GW_COMPONENT(DamageIndicator)

 public:
  Ref<PlayerController> player;
  float fadeTime = 0.8f;
  float directionTime = 1.5f;
  float ringRadius = 150;
  // Below this share of the maximum hit points the edges stay faintly red.
  float lowHealthShare = 0.3f;

  // Run time: 0..1 strength of the red flash; the direction of the last hit in degrees clockwise
  // from straight ahead, and the seconds its mark stays up.
  float flash = 0;
  float directionDegrees = 0;
  float directionLeft = 0;

  void Describe(Describer& d) override;
  void Awake() override;
  void LateUpdate() override;

  // The direction of `source` as seen from `at` looking along `forward`, on the ground plane:
  // 0 ahead, 90 to the right, -90 to the left, +-180 behind.
  static float DirectionDegrees(Vector3 at, Vector3 forward, Vector3 source);
  // The strength of the red edges (0..1) shown now.
  float vignette() const;

 private:
  void Draw();

  Ref<Image> edges_;
  Ref<Image> mark_;
  int seenHits_ = 0;
  float lowHealth_ = 0;
};

}  // namespace gw
