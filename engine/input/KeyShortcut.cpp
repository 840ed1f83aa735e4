#include "engine/input/KeyShortcut.h"

#include "engine/core/Services.h"
#include "engine/data/Describer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"

namespace gw {

void KeyShortcut::Describe(Describer& d) {
  d.Field("key", key);
  d.Field("button", button);
}

void KeyShortcut::OnEnable() {
  enabledFrame_ = Time::frameCount();
}

void KeyShortcut::Update() {
  if (key.empty() || Time::frameCount() == enabledFrame_) return;
  if (!Engine::Current()->input().GetKeyDown(key)) return;
  Button* target = button ? button.Get() : GetComponent<Button>();
  // A button under an open panel is out of the player's reach, and so out of the key's: the
  // medkit key does nothing while the pause screen is up.
  if (!target || !FocusNavigation::IsUncovered(target->gameObject())) return;
  target->Click();  // Click itself ignores a button that cannot be used now
}

}  // namespace gw
