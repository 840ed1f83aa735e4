#include "game/menus/LevelButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/menus/IndexedButtons.h"

namespace gw::LevelButtons {

GameObject* Make(World& world, const TemplateRef& original, const Ref<Transform>& container,
                 int32_t index) {
  return IndexedButtons::Copy(world, original, container, index);
}

void ShowLocked(GameObject& button) {
  IndexedButtons::SetChildActive(button, "lock", true);
  IndexedButtons::RemovePressHandlers(button);
}

void ShowUnlocked(GameObject& button, int32_t index, std::function<void(GameObject*)> onPress) {
  IndexedButtons::SetChildText(button, "Text", std::to_string(index + 1));
  IndexedButtons::SetChildActive(button, "lock", false);
  IndexedButtons::OnPress(button, std::move(onPress));
}

void Refresh(const std::vector<Ref<GameObject>>& buttons, int32_t numberOfLevels, int32_t progress,
             const std::function<void(GameObject*)>& onPress) {
  for (int32_t i = 0; i < numberOfLevels && static_cast<size_t>(i) < buttons.size(); ++i) {
    GameObject* button = buttons[static_cast<size_t>(i)].Get();
    if (!button) continue;
    IndexedButtons::RemovePressHandlers(*button);
    if (i < progress)
      ShowUnlocked(*button, i, onPress);
    else
      ShowLocked(*button);
  }
}

}  // namespace gw::LevelButtons
