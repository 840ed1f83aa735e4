/*
 * Fills the shared component registry with the component types of the packages, one call per type,
 * after the sound clips have been registered. No component is created here. A new component type
 * needs its header above and its own call in the list below.
 */
#include "packages/RegisterPackageComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "packages/ai/AiAgent.h"
#include "packages/campath/CameraPath.h"
#include "packages/dailyreward/DailyRewards.h"
#include "packages/figures/CharacterFigure.h"
#include "packages/fps/Grenade.h"
#include "packages/fps/LookController.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/ShortLivedEffect.h"
#include "packages/fps/WeaponController.h"
#include "packages/fps/WeaponInventory.h"
#include "packages/fps/WeaponModel.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/sounds/CharacterSounds.h"
#include "packages/sounds/PlayerSounds.h"
#include "packages/sounds/SoundClips.h"
#include "packages/tween/RotationTween.h"
#include "packages/uiview/UIGridLayout.h"
#include "packages/uiview/UIView.h"

namespace gw {

void RegisterPackageComponents() {
  RegisterSoundClips();
  // Taken by reference, so that the types land in the shared registry and not in a copy of it.
  auto& registry = ComponentRegistry::Instance();
  // The type is the template argument, so its full definition has to come from the headers above.
  registry.Register<PlayerController>();
  registry.Register<WeaponInventory>();
  registry.Register<WeaponController>();
  registry.Register<LookController>();
  registry.Register<Grenade>();
  registry.Register<WeaponModel>();
  registry.Register<ShortLivedEffect>();
  registry.Register<AiAgent>();
  registry.Register<CharacterFigure>();
  registry.Register<CharacterSounds>();
  registry.Register<PlayerSounds>();
  registry.Register<MinimapMarker>();
  registry.Register<CameraPath>();
  registry.Register<RotationTween>();
  registry.Register<UIView>();
  registry.Register<UIGridLayout>();
  registry.Register<DailyRewards>();
}

}  // namespace gw
