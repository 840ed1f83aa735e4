#include "game/actors/PickupObjectsForPlayer.h"

#include <limits>

#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/Collider.h"
#include "game/core/SavedKeys.h"
#include "game/hud/UIManager.h"
#include "packages/sounds/PlayerSounds.h"

namespace gw {
namespace {

// The default a pickup reads its count with: a coin adds to a balance that starts at 0, medkits
// and grenades to stocks that start at 3.
constexpr int32_t kCoinDefault = 0;
constexpr int32_t kStockDefault = 3;

int32_t CoinValue(World& world, int32_t minValue, int32_t maxValue) {
  if (maxValue <= minValue) return minValue;
  // The one value the exclusive upper bound cannot reach is left out rather than overflowing.
  if (maxValue == std::numeric_limits<int32_t>::max())
    return world.random().RangeInt(minValue, maxValue);
  return world.random().RangeInt(minValue, maxValue + 1);
}

}  // namespace

void PickupObjectsForPlayer::Describe(Describer& d) {
  d.Field("objectName", objectName);
  d.Field("isCoin", isCoin);
  d.Field("minValue", minValue);
  d.Field("maxValue", maxValue);
}

void PickupObjectsForPlayer::OnTriggerEnter(Collider& other) {
  if (collected_ || !other.CompareTag("Player")) return;
  collected_ = true;

  UIManager* ui = UIManager::instance.Get();
  if (isCoin) {
    int32_t amount = CoinValue(world(), minValue, maxValue);
    SavedKeys::Add(world(), IntKey{objectName.c_str(), kCoinDefault}, amount);
    // Paid now and counted once more into the level's reward at a win.
    if (ui) ui->enemyKillReward = SaturatingAdd(ui->enemyKillReward, amount);
  } else {
    SavedKeys::Add(world(), IntKey{objectName.c_str(), kStockDefault}, 1);
  }
  if (ui) {
    ui->UpdateCoins();
    ui->UpdateGrenadeAndMedkitsCount();
  }
  // Heard on the player: the pickup itself goes now, and its sounds with it.
  if (auto* sounds = other.gameObject().GetComponentInParent<PlayerSounds>())
    sounds->PlayPickup(isCoin);
  Destroy(&gameObject());
}

}  // namespace gw
