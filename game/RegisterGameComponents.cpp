#include "game/RegisterGameComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "game/InstallGameHooks.h"
#include "game/actors/PickupObjectsForPlayer.h"
#include "game/actors/ZombieDeadInfo.h"
#include "game/core/BackToMenuTimer.h"
#include "game/core/CommonInfo.h"
#include "game/core/Splash.h"
#include "game/hud/UICustomizer.h"
#include "game/hud/UIDrag.h"
#include "game/hud/UIManager.h"
#include "game/hud/UISet.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/menus/InstallMenuHooks.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/QuickMatchLevelSelection.h"
#include "game/menus/StoryModeLevelSelection.h"

namespace gw {

void RegisterGameComponents() {
  auto& components = ComponentRegistry::Instance();
  components.Register<Splash>();
  components.Register<BackToMenuTimer>();
  components.Register<GameManagerForQuickMatch>();
  components.Register<ZombieDeadInfo>();
  components.Register<PickupObjectsForPlayer>();
  components.Register<UIManager>();
  components.Register<UISet>();
  components.Register<UIDrag>();
  components.Register<UICustomizer>();
  components.Register<MainMenuManager>();
  components.Register<QuickMatchLevelSelection>();
  components.Register<StoryModeLevelSelection>();

  auto& statics = StaticRegistry::Instance();
  statics.Add("CommonInfo", &CommonInfo::DescribeStatics);
  statics.Add("GameManagerForQuickMatch",
              [](Describer& d) { d.Field("instance", GameManagerForQuickMatch::instance); });
  statics.Add("UIManager", [](Describer& d) { d.Field("instance", UIManager::instance); });
  statics.Add("MainMenuManager",
              [](Describer& d) { d.Field("instance", MainMenuManager::instance); });

  InstallGameHooks();
  InstallMenuHooks();
}

}  // namespace gw
