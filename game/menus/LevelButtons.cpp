/*
 * Builds and updates level buttons from one rule, index below progress, which Show applies for
 * both Make and Refresh. Progress thus counts the unlocked levels: with 3 of 5, indices 0 to 2
 * open and read 1 to 3, while 3 and 4 stay locked.
 */
#include "game/menus/LevelButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/menus/IndexedButtons.h"

namespace gw::LevelButtons {
namespace {

void ShowLocked(GameObject& button) {
  IndexedButtons::SetChildActive(button, "lock", true);
  IndexedButtons::RemovePressHandlers(button);
}

void ShowUnlocked(GameObject& button, int32_t index, std::function<void(GameObject*)> onPress) {
  IndexedButtons::SetChildText(button, "Text", std::to_string(index + 1));
  IndexedButtons::SetChildActive(button, "lock", false);
  IndexedButtons::OnPress(button, std::move(onPress));
}

void Show(GameObject& button, int32_t index, int32_t progress,
          const std::function<void(GameObject*)>& onPress) {
  if (index < progress)
    ShowUnlocked(button, index, onPress);
  else
    ShowLocked(button);
}

}  // namespace

void Make(World& world, const TemplateRef& original, const Ref<Transform>& container,
          int32_t numberOfLevels, int32_t progress, std::vector<Ref<GameObject>>& buttons,
          const std::function<void(GameObject*)>& onPress) {
  for (int32_t i = 0; i < numberOfLevels; ++i) {
    GameObject* copy = IndexedButtons::Copy(world, original, container, i);
    if (!copy) continue;
    // Appended without clearing the list; Refresh takes position i as level i, so the list should
    // be empty before the call.
    buttons.emplace_back(copy);
    Show(*copy, i, progress, onPress);
  }
}

void Refresh(const std::vector<Ref<GameObject>>& buttons, int32_t numberOfLevels, int32_t progress,
             const std::function<void(GameObject*)>& onPress) {
  for (int32_t i = 0; i < numberOfLevels && static_cast<size_t>(i) < buttons.size(); ++i) {
    GameObject* button = buttons[static_cast<size_t>(i)].Get();
    if (!button) continue;
    // ShowUnlocked only adds a handler, so the old one has to go first, even for a button that was
    // already unlocked.
    IndexedButtons::RemovePressHandlers(*button);
    Show(*button, i, progress, onPress);
  }
}

}  // namespace gw::LevelButtons
