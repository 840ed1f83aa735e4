#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/Text.h"

namespace gw {

class GameObject;
class Image;
class World;

// Interface pieces the in-match feedback builds in code under the heads-up display. None of them
// takes pointer input, so they never stand in front of a button.
namespace HudWidgets {

// An image anchored at `anchor` (0..1 of the parent), its centre `position` canvas units from
// there.
Image& MakeImage(World& world, GameObject& parent, const std::string& name, Vector2 anchor,
                 Vector2 position, Vector2 size, Color color, const std::string& sprite = "");
// An image stretched between two anchors.
Image& MakeStretchedImage(World& world, GameObject& parent, const std::string& name,
                          Vector2 anchorMin, Vector2 anchorMax, Color color);
Text& MakeText(World& world, GameObject& parent, const std::string& name, Vector2 anchor,
               Vector2 position, Vector2 size, int fontSize, Color color,
               TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace HudWidgets
}  // namespace gw
