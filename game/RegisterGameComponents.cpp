#include "game/RegisterGameComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "game/InstallGameHooks.h"
#include "game/actors/PickupObjectsForPlayer.h"
#include "game/actors/ZombieDeadInfo.h"
#include "game/core/CommonInfo.h"
#include "game/core/Splash.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManagerForQuickMatch.h"

namespace gw {

void RegisterGameComponents() {
  auto& components = ComponentRegistry::Instance();
  components.Register<Splash>();
  components.Register<GameManagerForQuickMatch>();
  components.Register<ZombieDeadInfo>();
  components.Register<PickupObjectsForPlayer>();
  components.Register<UIManager>();

  auto& statics = StaticRegistry::Instance();
  statics.Add("CommonInfo", &CommonInfo::DescribeStatics);
  statics.Add("GameManagerForQuickMatch",
              [](Describer& d) { d.Field("instance", GameManagerForQuickMatch::instance); });
  statics.Add("UIManager", [](Describer& d) { d.Field("instance", UIManager::instance); });

  InstallGameHooks();
}

}  // namespace gw
