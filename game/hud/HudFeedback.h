#pragma once

namespace gw {

class GameObject;
class World;

// Adds the in-match feedback (hit marker, damage indicator, reload indicator, objective and
// ammunition lines) in a "Feedback" object under `hud`, stretched over it and drawn above its
// other widgets.
void AddHudFeedback(World& world, GameObject& hud);

}  // namespace gw
