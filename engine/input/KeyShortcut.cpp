#include "engine/input/KeyShortcut.h"

#include "engine/core/Services.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace gw {

void KeyShortcut::Describe(Describer& d) {
  d.Field("key", key);
  d.Field("button", button);
}

void KeyShortcut::OnEnable() {
  enabledFrame_ = Time::frameCount();
}

namespace {

// What a pointer pressing the middle of the button would reach: the button itself (or a picture
// or label of its own), or, when a panel lies over it, that panel. Nothing hit at all is a button
// without a picture of its own, which nothing covers either.
bool CoveredByAnotherObject(const Button& target) {
  const GameObject& own = target.gameObject();
  GameObject* hit = Engine::Current()->events().Raycast(ScreenRectOf(own).center());
  for (GameObject* o = hit; o; o = o->parent())
    if (o == &own) return false;
  return hit != nullptr;
}

}  // namespace

void KeyShortcut::Update() {
  if (key.empty() || Time::frameCount() == enabledFrame_) return;
  if (!Engine::Current()->input().GetKeyDown(key)) return;
  Button* target = button ? button.Get() : GetComponent<Button>();
  // The key presses the button only where a click could: an inactive or non-interactable button
  // (Click checks that) or one under a panel stays as it is.
  if (!target || !target->IsInteractable() || CoveredByAnotherObject(*target)) return;
  target->Click();
}

}  // namespace gw
