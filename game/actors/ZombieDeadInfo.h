#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TemplateRef.h"

namespace gw {

// The death accounting of one computer-controlled character, enemy or companion. An enemy counts
// itself into the running match when it first starts; at its death (the AI package's death
// notification, bound to Dead in the scene) the character shows its kill notice, pays the kill
// statistics, drops a pickup, updates the counters of the running mode and, where the mode's rule
// says so, wins the level. Counting and the win rule are the running match's.
class ZombieDeadInfo : public Component {
  GW_COMPONENT(ZombieDeadInfo)

 public:
  float removeBodyTime = 5;
  bool isFrindly = false;
  // The monster flags only choose the kill notice.
  bool isCreture = false;
  bool isBoss = false;
  bool isZombie = false;
  // One is dropped at random where an enemy dies.
  std::vector<TemplateRef> pickUps;

  void Describe(Describer& d) override;
  void Start() override;

  void Dead();

 private:
  void ShowKillNotice();
  void DropPickup();
  void CountDeath();
};

}  // namespace gw
