#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace gw {

// A coin, medkit or grenade lying in a level. The player walks into its trigger volume to collect
// it into the settings store; the pickup is then gone.
class PickupObjectsForPlayer : public Component {
  GW_COMPONENT(PickupObjectsForPlayer)

 public:
  // The stored count the pickup adds to: "coins", "medkits" or "grenadeCount".
  std::string objectName;
  bool isCoin = false;
  // A coin is worth a random whole number from minValue to maxValue, both included.
  int32_t minValue = 0;
  int32_t maxValue = 0;

  void Describe(Describer& d) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // Removal takes effect at the end of the frame; a second contact before then must not pay again.
  bool collected_ = false;
};

}  // namespace gw
