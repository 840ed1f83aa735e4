/*
 * Fills two shared registries, one with component types and one with named records of static
 * members, then connects the game's hooks. No engine or scene is passed in: the records are
 * functions taking a Describer, and the hooks from InstallGameHooks look up their managers when
 * called. One call therefore serves engines made later, which is how FuzzWorld uses it,
 * registering in its constructor and replacing only the engine, platform and store in Restart.
 */
#include "game/RegisterGameComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Describer.h"
#include "game/InstallGameHooks.h"
#include "game/actors/Bomb.h"
#include "game/actors/BulletSpawn.h"
#include "game/actors/ColorCrosshairByTarget.h"
#include "game/actors/EnemySpawner.h"
#include "game/actors/GameWinTrigger.h"
#include "game/actors/MovingThings.h"
#include "game/actors/NPCSpawner.h"
#include "game/actors/PickupObjectsForPlayer.h"
#include "game/actors/PlayerTurret.h"
#include "game/actors/SentryMachiineGunSpawner.h"
#include "game/actors/TimerTrigger.h"
#include "game/actors/WeaponRotator.h"
#include "game/actors/WeaponRotatorZone.h"
#include "game/actors/ZombieDeadInfo.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/Splash.h"
#include "game/hud/DamageIndicator.h"
#include "game/hud/HitMarker.h"
#include "game/hud/MatchStatusDisplay.h"
#include "game/hud/ReloadIndicator.h"
#include "game/hud/UICustomizer.h"
#include "game/hud/UIDrag.h"
#include "game/hud/UIManager.h"
#include "game/hud/UISet.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "game/menus/InstallMenuHooks.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/QuickMatchLevelSelection.h"
#include "game/menus/StoryModeLevelSelection.h"

namespace gw {

void RegisterGameComponents() {
  // Types with a static `instance`, such as UIManager, are entered here and again among the
  // statics: this entry covers the type, the other its class-wide handle.
  auto& components = ComponentRegistry::Instance();
  components.Register<Splash>();
  components.Register<GameManagerForQuickMatch>();
  components.Register<StoryManager>();
  components.Register<TDMManager>();
  components.Register<HitMarker>();
  components.Register<DamageIndicator>();
  components.Register<ReloadIndicator>();
  components.Register<MatchStatusDisplay>();
  components.Register<EnemySpawner>();
  components.Register<NPCSpawner>();
  components.Register<ZombieDeadInfo>();
  components.Register<PickupObjectsForPlayer>();
  components.Register<GameWinTrigger>();
  components.Register<TimerTrigger>();
  components.Register<MovingThings>();
  components.Register<Bomb>();
  components.Register<PlayerTurret>();
  components.Register<SentryMachiineGunSpawner>();
  components.Register<ColorCrosshairByTarget>();
  components.Register<WeaponRotatorZone>();
  components.Register<WeaponRotator>();
  components.Register<BulletSpawn>();
  components.Register<UIManager>();
  components.Register<UISet>();
  components.Register<UIDrag>();
  components.Register<UICustomizer>();
  components.Register<MainMenuManager>();
  components.Register<QuickMatchLevelSelection>();
  components.Register<StoryModeLevelSelection>();
  components.Register<AdManager>();

  auto& statics = StaticRegistry::Instance();
  // CommonInfo has no component entry above: its values, such as bombsToDiffuse and currentWave,
  // are reached without an object, and its own function describes them.
  statics.Add("CommonInfo", &CommonInfo::DescribeStatics);
  statics.Add("GameManagerForQuickMatch",
              [](Describer& d) { d.Field("instance", GameManagerForQuickMatch::instance); });
  // The field name is a string separate from the C++ member, so renaming one leaves the other
  // behind. Both are spelled `instacne` here, and text that names the field has to match that
  // spelling.
  statics.Add("StoryManager", [](Describer& d) { d.Field("instacne", StoryManager::instacne); });
  statics.Add("TDMManager", [](Describer& d) { d.Field("instance", TDMManager::instance); });
  statics.Add("UIManager", [](Describer& d) { d.Field("instance", UIManager::instance); });
  statics.Add("AdManager", [](Describer& d) { d.Field("instance", AdManager::instance); });
  statics.Add("WeaponRotatorZone",
              [](Describer& d) { d.Field("instance", WeaponRotatorZone::instance); });
  statics.Add("MainMenuManager",
              [](Describer& d) { d.Field("instance", MainMenuManager::instance); });

  // With no interface or match running, the hooks set by this call give null, an empty optional or
  // false, so they can be installed before a scene is loaded.
  InstallGameHooks();
  InstallMenuHooks();
}

}  // namespace gw
