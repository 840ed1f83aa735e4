#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"

namespace gw {

class GameObject;
class Transform;
class World;

// The numbered level buttons of the two level-selection screens. A level button is a copy of a
// template with a child text "Text" (the level number, from 1) and a child object "lock"; the
// copy for level i (from 0) is named i. A locked button has no run-time press handler, so
// pressing it does nothing; its text is left as it was.
namespace LevelButtons {

// Copies the template once per level, 0 .. `numberOfLevels` - 1, under `container`, and appends
// the copies to `buttons`: those below `progress` unlocked with `onPress`, the others locked. A
// template that cannot be copied makes no button.
void Make(World& world, const TemplateRef& original, const Ref<Transform>& container,
          int32_t numberOfLevels, int32_t progress, std::vector<Ref<GameObject>>& buttons,
          const std::function<void(GameObject*)>& onPress);
// Buttons 0 .. `numberOfLevels` - 1 of `buttons` (as many as there are): those below `progress`
// unlocked with `onPress`, the others locked. Every run-time handler is removed first, so a
// refresh never leaves a button with two.
void Refresh(const std::vector<Ref<GameObject>>& buttons, int32_t numberOfLevels, int32_t progress,
             const std::function<void(GameObject*)>& onPress);

}  // namespace LevelButtons
}  // namespace gw
