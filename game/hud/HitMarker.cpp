/*
 * Watches the shot serial of the player's current gun and reacts when a new shot has hit a
 * character. LateUpdate detects the shot, chooses the hit or kill style and runs the countdown,
 * while Show restyles the ticks that Awake created hidden. `timeLeft` and `showingKill` carry the
 * state from frame to frame.
 */
#include "game/hud/HitMarker.h"

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HudPlayer.h"
#include "game/hud/HudWidgets.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"

namespace gw {
namespace {
// Diagonal directions from the crosshair. Awake adds the ticks in this order and Show pairs them
// by index, so the two lists must stay aligned.
constexpr Vector2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr Color kHitColor{1, 1, 1, 0.95f};
constexpr Color kKillColor{1, 0.15f, 0.1f, 1};
}  // namespace

void HitMarker::Describe(Describer& d) {
  d.Field("player", player);
  d.Field("showTime", showTime);
  d.Field("killShowTime", killShowTime);
  d.Field("timeLeft", timeLeft);
  d.Field("showingKill", showingKill);
}

void HitMarker::Awake() {
  for (Vector2 corner : kCorners) {
    Image& tick = HudWidgets::MakeImage(world(), gameObject(), "HitTick", {0.5f, 0.5f}, corner * 16,
                                        {7, 7}, kHitColor);
    tick.gameObject().SetActive(false);
    ticks_.emplace_back(&tick);
  }
}

void HitMarker::LateUpdate() {
  PlayerController* owner = HudPlayer(world(), player);
  WeaponController* gun = owner ? owner->currentWeapon() : nullptr;
  // A serial is only compared with one seen on the same gun; after a switch the branch below takes
  // the new gun's serial as the starting point.
  if (gun && gun == seenGun_.Get() && gun->lastShot.serial != seenShot_) {
    seenShot_ = gun->lastShot.serial;
    if (gun->lastShot.hitCharacter) {
      // A plain hit during a kill confirmation does not turn it white: it stays red and its full
      // `killShowTime` starts over.
      showingKill = gun->lastShot.killed || (showingKill && timeLeft > 0);
      timeLeft = showingKill ? killShowTime : showTime;
      Show();
    }
  } else if (gun != seenGun_.Get()) {
    // A gun just drawn: its earlier shots are not news.
    seenGun_ = gun;
    seenShot_ = gun ? gun->lastShot.serial : 0;
  }
  if (timeLeft > 0) {
    // The frame that starts the marker already counts against its time.
    timeLeft -= world().clock().deltaTime();
    if (timeLeft <= 0) {
      timeLeft = 0;
      showingKill = false;
      for (auto& tick : ticks_)
        if (Image* image = tick.Get()) image->gameObject().SetActive(false);
    }
  }
}

void HitMarker::Show() {
  float spread = showingKill ? 22.0f : 16.0f;
  float size = showingKill ? 10.0f : 7.0f;
  for (size_t i = 0; i < ticks_.size(); ++i) {
    Image* image = ticks_[i].Get();
    if (!image) continue;
    image->color = showingKill ? kKillColor : kHitColor;
    if (auto* rect = image->GetComponent<RectTransform>()) {
      rect->SetAnchoredPosition(kCorners[i] * spread);
      rect->SetSizeDelta({size, size});
    }
    image->gameObject().SetActive(true);
  }
}

}  // namespace gw
