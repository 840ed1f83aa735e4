#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace gw {

class GameObject;
class Image;
class Slider;
class Text;
struct Sprite;

// Setting a designer-linked widget that the scene may leave empty: an absent widget is skipped.
namespace Widgets {

void SetActive(const Ref<GameObject>& object, bool active);
void SetText(const Ref<Text>& widget, const std::string& text);
void SetTexts(const std::vector<Ref<Text>>& widgets, const std::string& text);
void SetValue(const Ref<Slider>& slider, float value);
void SetSprite(const Ref<Image>& image, const Sprite& sprite);

}  // namespace Widgets
}  // namespace gw
