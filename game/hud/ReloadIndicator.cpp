/*
 * Shows the reload ring and a short status line for the gun in hand. Awake builds both widgets
 * hidden and keeps references to them. LateUpdate first works out `progress` and the words from
 * the gun's state, then applies them to whichever widgets still exist.
 */
#include "game/hud/ReloadIndicator.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudPlayer.h"
#include "game/hud/HudWidgets.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponController.h"

namespace gw {

void ReloadIndicator::Describe(Describer& d) {
  d.Field("player", player);
  d.Field("progress", progress);
}

void ReloadIndicator::Awake() {
  Image& ring = HudWidgets::MakeImage(world(), gameObject(), "ReloadRing", {0.5f, 0.5f}, {0, 0},
                                      {64, 64}, Color(1, 1, 1, 0.35f), "circle");
  ring.type = ImageType::Filled;
  ring.fillMethod = FillMethod::Radial360;
  ring.SetFillAmount(0);
  ring.gameObject().SetActive(false);
  ring_ = &ring;
  Text& label = HudWidgets::MakeText(world(), gameObject(), "ReloadText", {0.5f, 0.5f}, {0, -70},
                                     {320, 40}, 28, Color(1, 0.9f, 0.4f, 1));
  label.gameObject().SetActive(false);
  label_ = &label;
}

void ReloadIndicator::LateUpdate() {
  PlayerController* owner = HudPlayer(world(), player);
  WeaponController* gun = owner && !owner->isDead() ? owner->currentWeapon() : nullptr;
  const char* words = nullptr;
  if (gun && gun->isReloading) {
    // The time is summed here frame by frame: 0.5 s into a 2 s reload gives a progress of 0.25. A
    // reload time of zero or less counts as complete, which avoids the division.
    elapsed_ += world().clock().deltaTime();
    progress = gun->reloadTime > 0 ? std::clamp(elapsed_ / gun->reloadTime, 0.0f, 1.0f) : 1.0f;
    words = "RELOADING";
  } else {
    // A dead or missing player and an idle gun all end up here. Clearing the time lets the next
    // reload start from an empty ring, and the negative progress hides the ring below.
    elapsed_ = 0;
    progress = -1;
    if (gun && gun->currentRounds() <= 0 && gun->reserveRounds <= 0) words = "NO AMMO";
  }
  if (Image* ring = ring_.Get()) {
    bool on = progress >= 0;
    if (ring->gameObject().activeSelf() != on) ring->gameObject().SetActive(on);
    if (on) ring->SetFillAmount(progress);
  }
  if (Text* label = label_.Get()) {
    bool on = words != nullptr;
    if (label->gameObject().activeSelf() != on) label->gameObject().SetActive(on);
    if (on && label->text != words) label->SetText(words);
  }
}

}  // namespace gw
