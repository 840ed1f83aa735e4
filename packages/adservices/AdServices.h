#pragma once

#include <memory>

#include "packages/adservices/AdNetworkConfig.h"
#include "packages/adservices/AdUnitService.h"
#include "packages/adservices/VideoAdService.h"

namespace gw {

class SimulatedAdNetwork;

// The ad services of this run and the publisher's account at them, installed by whoever sets the
// run up (the runner, a test fixture) for as long as an `AdServices::Installation` lives. The ad
// manager takes them at its creation and keeps them alive as long as it needs them.
class AdServices {
 public:
  struct Set {
    std::shared_ptr<AdUnitService> adUnit;
    std::shared_ptr<VideoAdService> video;
    AdAccount account;
    // The same services as a simulation, when they are one: the console and the window drive it.
    std::shared_ptr<SimulatedAdNetwork> simulation;
  };

  // Installs `set` until destroyed; the one installed before comes back then.
  class Installation {
   public:
    explicit Installation(Set set);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    std::shared_ptr<const Set> previous_;
  };

  // A simulated network with these settings, under this account.
  static Set Simulated(const AdAccount& account, const AdNetworkSettings& settings);

  // What is installed now; null when the run has no ad services.
  static std::shared_ptr<const Set> Current();

 private:
  static std::shared_ptr<const Set>& Slot();
};

}  // namespace gw
