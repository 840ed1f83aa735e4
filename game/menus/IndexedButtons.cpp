/*
 * Makes template copies that carry their index as their name, then wires and edits them. Copy
 * writes the number and IndexOf parses it back, so renaming a copy loses its index. The child
 * helpers look a part up by name and skip it when it is missing.
 */
#include "game/menus/IndexedButtons.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace gw::IndexedButtons {

GameObject* Copy(World& world, const TemplateRef& original, const Ref<Transform>& container,
                 int32_t index) {
  GameObject* parent = nullptr;
  if (Transform* t = container.Get()) parent = &t->gameObject();
  GameObject* copy = Instantiate(world, original, parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->name = std::to_string(index);
  return copy;
}

std::optional<int32_t> IndexOf(const GameObject& button) {
  const std::string& name = button.name;
  int32_t value = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The parse has to use up the whole name: "12" gives 12, while "12b" stops at the b and gives
  // nothing, as does a number too large for 32 bits.
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return value;
}

void OnPress(GameObject& button, std::function<void(GameObject*)> handler) {
  Button* widget = button.GetComponent<Button>();
  if (!widget) return;
  // Each call adds one more listener, so wiring the same button twice calls both handlers on a
  // press unless RemovePressHandlers runs in between.
  widget->onClick.AddListener([target = Ref<GameObject>(&button), handler = std::move(handler)] {
    if (GameObject* object = target.Get()) handler(object);
  });
}

void RemovePressHandlers(GameObject& button) {
  if (Button* widget = button.GetComponent<Button>()) widget->onClick.RemoveAllListeners();
}

GameObject* Child(GameObject& button, const std::string& name) {
  return button.Find(name);
}

void SetChildActive(GameObject& button, const std::string& name, bool active) {
  if (GameObject* child = Child(button, name)) child->SetActive(active);
}

void SetChildText(GameObject& button, const std::string& name, const std::string& text) {
  if (GameObject* child = Child(button, name))
    if (Text* widget = child->GetComponent<Text>()) widget->SetText(text);
}

}  // namespace gw::IndexedButtons
