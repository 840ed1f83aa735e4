/*
 * Builds images and labels in code for the other display components. Each maker creates a named
 * child of `parent`, has Place add and set its rectangle, then adds the graphic and switches off
 * its raycast target. The result is a reference to the new component, which callers here go on to
 * adjust or keep in a Ref.
 */
#include "game/hud/HudWidgets.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gw::HudWidgets {
namespace {

RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                     Vector2 size) {
  auto* rect = object.AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return *rect;
}

}  // namespace

Image& MakeImage(World& world, GameObject& parent, const std::string& name, Vector2 anchor,
                 Vector2 position, Vector2 size, Color color, const std::string& sprite) {
  GameObject* object = world.CreateObject(name, &parent);
  // The same anchor for both corners makes a point, so `size` is the full size of the image.
  Place(*object, anchor, anchor, position, size);
  auto* image = object->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  // Without a sprite name the image keeps the sprite it was created with.
  if (!sprite.empty()) image->sprite = Sprite(sprite);
  return *image;
}

Image& MakeStretchedImage(World& world, GameObject& parent, const std::string& name,
                          Vector2 anchorMin, Vector2 anchorMax, Color color) {
  GameObject* object = world.CreateObject(name, &parent);
  // Zero position and size add nothing to the area between the anchors, so {0, 0} to {1, 1} covers
  // the parent exactly.
  Place(*object, anchorMin, anchorMax, Vector2{}, Vector2{});
  auto* image = object->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  return *image;
}

Text& MakeText(World& world, GameObject& parent, const std::string& name, Vector2 anchor,
               Vector2 position, Vector2 size, int fontSize, Color color, TextAnchor alignment) {
  GameObject* object = world.CreateObject(name, &parent);
  Place(*object, anchor, anchor, position, size);
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = alignment;
  text->raycastTarget = false;
  return *text;
}

}  // namespace gw::HudWidgets
