/*
 * Keeps the installed ad services in one process-wide slot that each installation swaps and puts
 * back, so nested installations must end in reverse order.
 */
#include "packages/adservices/AdServices.h"

#include "packages/adservices/SimulatedAdNetwork.h"

namespace gw {

std::shared_ptr<const AdServices::Set>& AdServices::Slot() {
  static std::shared_ptr<const Set> slot;
  return slot;
}

AdServices::Installation::Installation(Set set)
    : previous_(std::exchange(Slot(), std::make_shared<const Set>(std::move(set)))) {}

AdServices::Installation::~Installation() {
  Slot() = std::move(previous_);
}

AdServices::Set AdServices::Simulated(const AdAccount& account, const AdNetworkSettings& settings) {
  auto network = std::make_shared<SimulatedAdNetwork>(settings);
  // One object stands behind both services and the controls, so they share one state.
  return Set{network, network, account, network};
}

std::shared_ptr<const AdServices::Set> AdServices::Current() {
  return Slot();
}

}  // namespace gw
