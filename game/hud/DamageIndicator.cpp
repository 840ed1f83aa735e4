/*
 * Polls the player's hit counter every frame and turns a change into a red flash and a direction
 * mark. LateUpdate first ages the running effects, then looks for a new hit and works out the
 * low-health glow; Draw then updates the two images made in Awake. Because a counter is compared,
 * several hits between two frames give a single flash.
 */
#include "game/hud/DamageIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HudPlayer.h"
#include "game/hud/HudWidgets.h"
#include "packages/fps/PlayerController.h"

namespace gw {
namespace {

constexpr float kDegrees = 57.2957795f;

// Drawn by the window as a red glow that thins toward the middle of the screen.
constexpr const char* kVignettePicture = "damage-vignette";
constexpr float kVignetteAlpha = 0.7f;

}  // namespace

void DamageIndicator::Describe(Describer& d) {
  d.Field("player", player);
  d.Field("fadeTime", fadeTime);
  d.Field("directionTime", directionTime);
  d.Field("ringRadius", ringRadius);
  d.Field("lowHealthShare", lowHealthShare);
  d.Field("flash", flash);
  d.Field("directionDegrees", directionDegrees);
  d.Field("directionLeft", directionLeft);
}

void DamageIndicator::Awake() {
  Image& edges = HudWidgets::MakeStretchedImage(world(), gameObject(), "DamageEdges", {0, 0},
                                                {1, 1}, Color(0.75f, 0.02f, 0.02f, 0));
  edges.sprite = Sprite(kVignettePicture);
  edges.gameObject().SetActive(false);
  edges_ = &edges;
  Image& mark =
      HudWidgets::MakeImage(world(), gameObject(), "DamageDirection", {0.5f, 0.5f}, {0, ringRadius},
                            {34, 34}, Color(1, 0.1f, 0.05f, 0.9f), "dot");
  mark.gameObject().SetActive(false);
  mark_ = &mark;
}

float DamageIndicator::DirectionDegrees(Vector3 at, Vector3 forward, Vector3 source) {
  Vector3 to = source - at;
  // With x before z the angle runs from +z toward +x, so a source at +x seen by a player facing +z
  // gives 90.
  float ahead = std::atan2(forward.x, forward.z);
  float toward = std::atan2(to.x, to.z);
  // A source directly above, below or at the player has no heading on the ground, so it counts as
  // straight ahead.
  if (to.x * to.x + to.z * to.z < 1e-8f) return 0;
  // The raw difference can pass half a turn: facing 170 with the source at -170 gives -340, which
  // wraps to 20.
  float a = (toward - ahead) * kDegrees;
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

float DamageIndicator::vignette() const {
  // The stronger value wins instead of the sum, so a flash at low health fades down to the steady
  // glow and stops there.
  return std::clamp(std::max(flash, lowHealth_), 0.0f, 1.0f);
}

void DamageIndicator::LateUpdate() {
  float dt = world().clock().deltaTime();
  // Ageing comes before the hit check, so a new hit is drawn at full strength. With a `fadeTime`
  // of 0.8, a 0.1 second frame takes off 0.125.
  flash = fadeTime > 0 ? std::max(0.0f, flash - dt / fadeTime) : 0.0f;
  directionLeft = std::max(0.0f, directionLeft - dt);
  lowHealth_ = 0;
  if (PlayerController* owner = HudPlayer(world(), player)) {
    if (owner->hitsTaken() != seenHits_) {
      seenHits_ = owner->hitsTaken();
      flash = 1;
      // A hit without a known origin still flashes, but leaves an earlier mark and its remaining
      // time alone.
      if (std::optional<Vector3> from = owner->lastHitFrom()) {
        // The view's heading is the player's body: the camera only tilts.
        directionDegrees =
            DirectionDegrees(owner->transform().position(), owner->transform().forward(), *from);
        directionLeft = directionTime;
      }
    }
    if (owner->maxHealth > 0 && owner->health > 0) {
      float share = owner->health / owner->maxHealth;
      // The glow grows from 0.15 at the limit toward 0.5 near death: with a limit of 0.3, a share
      // of 0.15 gives 0.325.
      if (share < lowHealthShare) lowHealth_ = 0.35f * (1 - share / lowHealthShare) + 0.15f;
    }
  }
  Draw();
}

void DamageIndicator::Draw() {
  float strength = vignette();
  if (Image* edges = edges_.Get()) {
    edges->color.a = kVignetteAlpha * strength;
    bool on = strength > 0.001f;
    if (edges->gameObject().activeSelf() != on) edges->gameObject().SetActive(on);
  }
  if (Image* mark = mark_.Get()) {
    bool on = directionLeft > 0;
    if (mark->gameObject().activeSelf() != on) mark->gameObject().SetActive(on);
    if (on) {
      // Zero degrees is up on the screen, so sine gives x and cosine gives y: 90 degrees at radius
      // 150 lands at (150, 0).
      float a = directionDegrees / kDegrees;
      if (auto* rect = mark->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({std::sin(a) * ringRadius, std::cos(a) * ringRadius});
      // Opacity holds at 0.9 until 0.4 seconds remain, then falls evenly; 0.2 seconds left gives
      // 0.45.
      mark->color.a = 0.9f * std::min(1.0f, directionLeft / 0.4f);
    }
  }
}

}  // namespace gw
