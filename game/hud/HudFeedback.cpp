#include "game/hud/HudFeedback.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/DamageIndicator.h"
#include "game/hud/HitMarker.h"
#include "game/hud/MatchStatusDisplay.h"
#include "game/hud/ReloadIndicator.h"

namespace gw {

void AddHudFeedback(World& world, GameObject& hud) {
  GameObject* feedback = world.CreateObject("Feedback", &hud);
  auto* rect = feedback->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  // The red edges go first so that everything else is drawn over them.
  feedback->AddComponent<DamageIndicator>();
  feedback->AddComponent<HitMarker>();
  feedback->AddComponent<ReloadIndicator>();
  feedback->AddComponent<MatchStatusDisplay>();
}

}  // namespace gw
