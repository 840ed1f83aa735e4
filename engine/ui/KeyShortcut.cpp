#include "engine/ui/KeyShortcut.h"

#include "engine/core/World.h"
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
  enabledFrame_ = world().clock().frameCount();
}

void KeyShortcut::Update() {
  if (key.empty() || world().clock().frameCount() == enabledFrame_) return;
  if (!world().service<Input>().GetKeyDown(key)) return;
  Button* target = button ? button.Get() : GetComponent<Button>();
  // A button under an open panel is out of the player's reach, and so out of the key's: the
  // medkit key does nothing while the pause screen is up.
  if (!target || !FocusNavigation::IsUncovered(target->gameObject())) return;
  target->Click();  // Click itself ignores a button that cannot be used now
}

}  // namespace gw
