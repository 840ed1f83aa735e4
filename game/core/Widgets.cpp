/*
 * Setters that resolve a reference once and pass the value on only when something is there, so
 * callers need no null checks. The list version sends each entry through SetText, so an empty
 * entry does not stop the later ones.
 */
#include "game/core/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gw::Widgets {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Ref<Text>& widget, const std::string& text) {
  if (Text* t = widget.Get()) t->SetText(text);
}

void SetTexts(const std::vector<Ref<Text>>& widgets, const std::string& text) {
  for (const Ref<Text>& widget : widgets) SetText(widget, text);
}

void SetValue(const Ref<Slider>& slider, float value) {
  if (Slider* s = slider.Get()) s->SetValue(value);
}

void SetSprite(const Ref<Image>& image, const Sprite& sprite) {
  if (Image* i = image.Get()) i->SetSprite(sprite);
}

}  // namespace gw::Widgets
