#include "game/actors/Bomb.h"

#include "engine/data/Describer.h"
#include "engine/physics/Collider.h"
#include "game/core/CommonInfo.h"
#include "game/hud/UIManager.h"

namespace gw {

void Bomb::Describe(Describer& d) {
  d.Field("timeToDiffuse", timeToDiffuse);
  d.Field("timer", timer);
}

// The player may already stand in the zone when it first becomes active, and the trigger report
// can come before Start: the defuse must not begin with no time.
void Bomb::Awake() {
  timer = timeToDiffuse;
}

void Bomb::Start() {
  CommonInfo::bombsToDiffuse += 1;
  timer = timeToDiffuse;
}

void Bomb::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  UIManager* ui = UIManager::instance.Get();
  if (!ui) return;
  ui->currentBomb = &gameObject();
  ui->StartBombDiffuseTimer(timer);
}

void Bomb::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  timer = timeToDiffuse;
  if (UIManager* ui = UIManager::instance.Get()) ui->StopBombTimer();
}

}  // namespace gw
